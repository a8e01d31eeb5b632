#pragma once
// libcurl, loaded at the first request that needs it rather than when the game starts: a game
// on a plain http server then never maps libcurl, nor the TLS, SSH and LDAP libraries it brings.
// The curl headers give the functions' types and the constants; the functions come from dlsym.
// The OpenSSL functions the trusted certificates are read with are taken from the OpenSSL that
// libcurl itself brought in, so the certificate store and libcurl's TLS contexts are one library's.
#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <string>

#include "common/Result.h"

namespace glim {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_version_info) version_info = nullptr;

    decltype(&::X509_STORE_new) X509_STORE_new = nullptr;
    decltype(&::X509_STORE_free) X509_STORE_free = nullptr;
    decltype(&::X509_STORE_load_file) X509_STORE_load_file = nullptr;
    decltype(&::X509_STORE_load_path) X509_STORE_load_path = nullptr;
    decltype(&::ERR_clear_error) ERR_clear_error = nullptr;
    decltype(&::SSL_CTX_set1_cert_store) SSL_CTX_set1_cert_store = nullptr;

    // The library of that file name, loaded and initialised once for the run and never unloaded
    // (libcurl's global state is not undone); the reason when it cannot be used. Safe to call
    // from any thread.
    static Result<const CurlLibrary*> load(const std::string& file);
};

} // namespace glim
