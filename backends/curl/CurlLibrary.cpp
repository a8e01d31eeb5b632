#include "backends/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace glim {

namespace {

// One symbol into its pointer; false, with the name in `missing`, when the library lacks it.
template <typename Function>
bool take(void* handle, const char* name, Function& into, std::string& missing) {
    into = reinterpret_cast<Function>(::dlsym(handle, name));
    if (into == nullptr && missing.empty()) missing = name;
    return into != nullptr;
}

std::string lastDlError() {
    const char* said = ::dlerror();
    return said != nullptr ? said : "no reason given";
}

Result<std::unique_ptr<CurlLibrary>> open(const std::string& file) {
    const std::string unavailable = "https is not available: ";
    // Local: nothing else in the program is bound to libcurl's symbols by name.
    void* curl = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (curl == nullptr) return fail(unavailable + file + " could not be loaded (" + lastDlError() + ")");

    auto library = std::make_unique<CurlLibrary>();
    CurlLibrary& l = *library;
    std::string missing;
    take(curl, "curl_global_init", l.global_init, missing);
    take(curl, "curl_easy_init", l.easy_init, missing);
    take(curl, "curl_easy_setopt", l.easy_setopt, missing);
    take(curl, "curl_easy_getinfo", l.easy_getinfo, missing);
    take(curl, "curl_easy_cleanup", l.easy_cleanup, missing);
    take(curl, "curl_easy_strerror", l.easy_strerror, missing);
    take(curl, "curl_multi_init", l.multi_init, missing);
    take(curl, "curl_multi_add_handle", l.multi_add_handle, missing);
    take(curl, "curl_multi_remove_handle", l.multi_remove_handle, missing);
    take(curl, "curl_multi_perform", l.multi_perform, missing);
    take(curl, "curl_multi_info_read", l.multi_info_read, missing);
    take(curl, "curl_multi_cleanup", l.multi_cleanup, missing);
    take(curl, "curl_multi_strerror", l.multi_strerror, missing);
    take(curl, "curl_url", l.url, missing);
    take(curl, "curl_url_set", l.url_set, missing);
    take(curl, "curl_url_get", l.url_get, missing);
    take(curl, "curl_url_cleanup", l.url_cleanup, missing);
    take(curl, "curl_free", l.free, missing);
    take(curl, "curl_version_info", l.version_info, missing);
    if (!missing.empty()) return fail(unavailable + file + " has no " + missing + ": it is too old a libcurl");

    // The certificate store is handed to libcurl's own TLS contexts, so it must come from the
    // very OpenSSL libcurl loaded: RTLD_NOLOAD finds it only if libcurl brought it in.
    const curl_version_info_data* version = l.version_info(CURLVERSION_NOW);
    const std::string_view tls = version != nullptr && version->ssl_version != nullptr ? version->ssl_version : "";
    void* ssl = ::dlopen("libssl.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    void* crypto = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (tls.rfind("OpenSSL/3", 0) != 0 || ssl == nullptr || crypto == nullptr) {
        return fail(unavailable + file + " is not built on OpenSSL 3 (it says \"" + std::string(tls) +
                    "\"), which the trusted certificates are read with");
    }
    take(crypto, "X509_STORE_new", l.X509_STORE_new, missing);
    take(crypto, "X509_STORE_free", l.X509_STORE_free, missing);
    take(crypto, "X509_STORE_load_file", l.X509_STORE_load_file, missing);
    take(crypto, "X509_STORE_load_path", l.X509_STORE_load_path, missing);
    take(crypto, "ERR_clear_error", l.ERR_clear_error, missing);
    take(ssl, "SSL_CTX_set1_cert_store", l.SSL_CTX_set1_cert_store, missing);
    if (!missing.empty()) return fail(unavailable + "OpenSSL has no " + missing);

    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return fail(unavailable + "libcurl could not be initialised");
    return library;
}

// What one file gave: the library, or why not.
struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

} // namespace

Result<const CurlLibrary*> CurlLibrary::load(const std::string& file) {
    // curl_global_init is not safe to race with itself, nor dlopen's answers with each other's
    // dlerror; a file that failed once fails again without another try.
    static std::mutex mutex;
    static std::map<std::string, Loaded> loaded;
    std::lock_guard lock(mutex);
    auto found = loaded.find(file);
    if (found == loaded.end()) {
        auto opened = open(file);
        Loaded entry;
        if (opened) {
            entry.library = std::move(opened).value();
        } else {
            entry.error = opened.error();
        }
        found = loaded.emplace(file, std::move(entry)).first;
    }
    if (!found->second.library) return fail(found->second.error);
    return static_cast<const CurlLibrary*>(found->second.library.get());
}

} // namespace glim
