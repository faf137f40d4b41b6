// The HTTP client refuses a server whose certificate it cannot verify: a
// self-signed certificate made here, served by a local TLS server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <filesystem>
#include <thread>

#include "Brindlemoor/HttpClient.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Writes a self-signed certificate for 127.0.0.1 and its key.
void MakeSelfSigned(const fs::path& certPath, const fs::path& keyPath) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // The validity runs from now for 3600 seconds, so the certificate is in date during the test and
  // expiry is no reason to refuse it.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, which makes the certificate self-signed.
  X509_set_issuer_name(cert, name);
  // The signature covers the fields set above, so signing comes last; a later change would
  // invalidate it.
  X509_sign(cert, key, EVP_sha256());
  FILE* c = std::fopen(certPath.c_str(), "wb");
  PEM_write_X509(c, cert);
  std::fclose(c);
  FILE* k = std::fopen(keyPath.c_str(), "wb");
  // A null cipher writes the key unencrypted, so the server can load it without a passphrase.
  PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(Https, AnUnverifiableCertificateIsRefusedAndTheTokenStaysOutOfTheMessage) {
  const Brindlemoor::Testing::ScratchFolder dir;
  MakeSelfSigned(dir / "cert.pem", dir / "key.pem");
  httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  bool answered = false;
  server.Get("/api/world", [&](const httplib::Request&, httplib::Response& res) {
    answered = true;
    res.set_content("{}", "application/json");
  });
  // Binding before the thread starts gives the system-chosen port for the client's URL.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Brindlemoor::HttpClient client("https://127.0.0.1:" + std::to_string(port) + "/", 5);
  client.SetBearer("very-secret-token");
  try {
    client.Send({});
    // Reached only when Send returns without throwing, so a completed exchange fails the test.
    ADD_FAILURE() << "the self-signed server was accepted";
  } catch (const Brindlemoor::HttpError& e) {
    EXPECT_THAT(std::string(e.what()), HasSubstr("certificate"));
    EXPECT_EQ(std::string(e.what()).find("very-secret-token"), std::string::npos);
  }
  // The handler did not run either, so no answer came from it before the refusal.
  EXPECT_FALSE(answered);
  // Stopping ends listen_after_bind, which lets the join return; a std::thread destroyed while
  // still joinable would terminate the program.
  server.stop();
  thread.join();
}

}  // namespace
