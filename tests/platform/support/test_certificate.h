/*
 * Builds a short-lived certificate with OpenSSL, enough for a local TLS server and a client that
 * is told to trust it.
 */
#pragma once

#include <filesystem>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace orvik::platform::testing {

// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
inline void WriteSelfSignedCertificate(const std::filesystem::path& certificateFile,
                                       const std::filesystem::path& keyFile) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Validity starts a minute in the past, so a small clock difference does not reject it, and ends
  // an hour from now.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name, as self-signing requires.
  X509_set_issuer_name(certificate, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  // Clients match an IP address against the alternative name; CA:TRUE lets the certificate act as
  // its own trust root.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    // The certificate takes a copy, so the extension is freed here.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }
  // Signing comes last because the signature covers every field set above.
  X509_sign(certificate, key, EVP_sha256());
  if (FILE* out = std::fopen(certificateFile.c_str(), "w")) {
    PEM_write_X509(out, certificate);
    std::fclose(out);
  }
  if (FILE* out = std::fopen(keyFile.c_str(), "w")) {
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
  }
  X509_free(certificate);
  EVP_PKEY_free(key);
}

}  // namespace orvik::platform::testing
