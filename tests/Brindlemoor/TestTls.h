/*
 * Makes a small certificate chain and leaves it on disk as three PEM files. MakeTestTls takes two
 * new P-256 keys, gives each certificate its basic fields, issuer name, extensions and signature
 * in that order, and writes the results through WritePem. The order matters: the server's
 * certificate takes its issuer name and key identifier from the authority's, and a signature
 * covers what was added before it. The authority's key is not written, so nothing more can be
 * signed with it after the call.
 */
#pragma once
// A certificate authority made for one test run, and a server certificate it
// signs for 127.0.0.1 and localhost. Nothing is committed: the keys are made
// fresh in a scratch folder each time and trusted only by the client under test.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Brindlemoor::Testing {

struct TestTls {
  std::string AuthorityFile;  // the authority's certificate (PEM): what the client trusts
  std::string CertificateFile;
  std::string KeyFile;
};

namespace TestTlsDetail {

inline void AddExtension(X509* issuer, X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) throw std::runtime_error("test certificate extension");
  // -1 appends. X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

inline X509* Certificate(EVP_PKEY* key, const char* commonName, long serial) {
  X509* cert = X509_new();
  // The field holds the version less one: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  return cert;
}

template <typename Write>
void WritePem(const std::string& path, Write write) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || !write(file)) throw std::runtime_error("cannot write " + path);
  std::fclose(file);
}

}  // namespace TestTlsDetail

// The folder must exist already, since fopen creates the file but no directories.
inline TestTls MakeTestTls(const std::filesystem::path& folder) {
  using namespace TestTlsDetail;
  EVP_PKEY* authorityKey = EVP_EC_gen("P-256");
  EVP_PKEY* serverKey = EVP_EC_gen("P-256");
  if (authorityKey == nullptr || serverKey == nullptr) throw std::runtime_error("test key");

  X509* authority = Certificate(authorityKey, "Brindlemoor test authority", 1);
  X509_set_issuer_name(authority, X509_get_subject_name(authority));
  AddExtension(authority, authority, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(authority, authority, NID_key_usage, "critical,keyCertSign,cRLSign");
  // Needed before the server's certificate is built: keyid:always below copies this identifier and
  // fails without it.
  AddExtension(authority, authority, NID_subject_key_identifier, "hash");
  X509_sign(authority, authorityKey, EVP_sha256());

  X509* server = Certificate(serverKey, "127.0.0.1", 2);
  X509_set_issuer_name(server, X509_get_subject_name(authority));
  AddExtension(authority, server, NID_basic_constraints, "critical,CA:FALSE");
  // Clients match the address they dialled against these entries; a numeric address needs the IP
  // entry, as a DNS one does not match it.
  AddExtension(authority, server, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  AddExtension(authority, server, NID_ext_key_usage, "serverAuth");
  AddExtension(authority, server, NID_subject_key_identifier, "hash");
  AddExtension(authority, server, NID_authority_key_identifier, "keyid:always");
  X509_sign(server, authorityKey, EVP_sha256());

  TestTls tls{(folder / "authority.pem").string(), (folder / "server.pem").string(),
              (folder / "server-key.pem").string()};
  WritePem(tls.AuthorityFile, [&](std::FILE* f) { return PEM_write_X509(f, authority) == 1; });
  WritePem(tls.CertificateFile, [&](std::FILE* f) { return PEM_write_X509(f, server) == 1; });
  // No cipher and no passphrase, so the server can load the key unattended.
  WritePem(tls.KeyFile, [&](std::FILE* f) {
    return PEM_write_PrivateKey(f, serverKey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  X509_free(server);
  X509_free(authority);
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(authorityKey);
  return tls;
}

}  // namespace Brindlemoor::Testing
