// The art payload archive and its content id, embedded in the program's
// read-only data. The build passes their paths as QUORVANE_PAYLOAD_ZIP and
// QUORVANE_PAYLOAD_ID_FILE; ClientPayload finds the bytes between each pair of
// symbols.
#ifndef QUORVANE_PAYLOAD_ZIP
#error "QUORVANE_PAYLOAD_ZIP must name the payload archive"
#endif
#ifndef QUORVANE_PAYLOAD_ID_FILE
#error "QUORVANE_PAYLOAD_ID_FILE must name the payload's content id"
#endif

__asm__(
    ".section .rodata\n"
    ".balign 16\n"
    ".global brindlemoor_payload_zip\n"
    ".type brindlemoor_payload_zip, @object\n"
    "brindlemoor_payload_zip:\n"
    ".incbin \"" QUORVANE_PAYLOAD_ZIP
    "\"\n"
    ".global brindlemoor_payload_zip_end\n"
    ".type brindlemoor_payload_zip_end, @object\n"
    "brindlemoor_payload_zip_end:\n"
    ".global brindlemoor_payload_id\n"
    ".type brindlemoor_payload_id, @object\n"
    "brindlemoor_payload_id:\n"
    ".incbin \"" QUORVANE_PAYLOAD_ID_FILE
    "\"\n"
    ".global brindlemoor_payload_id_end\n"
    ".type brindlemoor_payload_id_end, @object\n"
    "brindlemoor_payload_id_end:\n"
    ".previous\n");
