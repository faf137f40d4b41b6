// The art payload archive, embedded in the program's read-only data. The build
// passes the archive's path as QUORVANE_PAYLOAD_ZIP; ClientPayload finds the
// bytes between the two symbols.
#ifndef QUORVANE_PAYLOAD_ZIP
#error "QUORVANE_PAYLOAD_ZIP must name the payload archive"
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
    ".previous\n");
