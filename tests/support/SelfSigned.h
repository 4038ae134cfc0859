/*
 * Makes a P-256 key and a short-lived certificate signed with that same key, then writes both to a
 * temporary folder that lasts as long as the object. Tests hand the two paths to whatever needs a
 * TLS identity.
 */
#pragma once

#include <openssl/pem.h>

#include "support/TestSupport.h"

namespace Torvane::Testing {

/// A fresh certificate for 127.0.0.1 that nobody has vouched for, and its key, as PEM files.
class SelfSigned {
    // Declared before the paths, which are built from it and must be ready when the constructor's
    // body writes to them.
    TempFolder folder;

public:
    SelfSigned() {
        const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, Engine::AsBytes("127.0.0.1").data(), 9, -1, 0);
        // Subject and issuer are the same name, which makes the certificate its own issuer.
        X509_set_issuer_name(certificate.get(), name);
        // Valid from a minute ago until an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        // The signature covers the fields set above, so it has to come after them.
        X509_sign(certificate.get(), key.get(), EVP_sha256());
        PEM_write_bio_X509(Create(certificateFile).get(), certificate.get());
        PEM_write_bio_PrivateKey(Create(keyFile).get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    }

    const std::string certificateFile = folder / "certificate.pem";
    const std::string keyFile = folder / "key.pem";

private:
    // The caller's temporary closes the file at the end of its statement.
    static std::unique_ptr<BIO, decltype(&BIO_free)> Create(const std::string& path) {
        return {BIO_new_file(path.c_str(), "w"), &BIO_free};
    }
};

}  // namespace Torvane::Testing
