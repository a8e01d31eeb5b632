/*
 * Reads the trusted certificates into an OpenSSL X509_STORE on a worker thread and shares that
 * store with TLS contexts. The constructor starts the read and keeps its future; ready() polls the
 * future and moves the result into the members, after which store(), error() and installInto()
 * have their answer. The destructor collects a result that ready() never took, so the store is
 * freed either way.
 */
#include "backends/curl/TrustStore.h"

#include <chrono>
#include <utility>

#include "backends/curl/CurlLibrary.h"

namespace glim {

namespace {

// libcurl's own choice of bundle and folder, as it would have used them.
std::pair<std::string, std::string> builtInLocations(const CurlLibrary& curl) {
    std::pair<std::string, std::string> locations;
    CURL* easy = curl.easy_init();
    if (easy == nullptr) return locations;
    char* file = nullptr;
    char* path = nullptr;
    if (curl.easy_getinfo(easy, CURLINFO_CAINFO, &file) == CURLE_OK && file != nullptr) locations.first = file;
    if (curl.easy_getinfo(easy, CURLINFO_CAPATH, &path) == CURLE_OK && path != nullptr) locations.second = path;
    curl.easy_cleanup(easy);
    return locations;
}

} // namespace

TrustStore::TrustStore(const CurlLibrary& curl, std::string caFile) : curl_(curl) {
    std::string caPath;
    // Asked on the calling thread, so the worker starts with finished strings of its own; it still
    // borrows curl, which must outlive it.
    if (caFile.empty()) std::tie(caFile, caPath) = builtInLocations(curl);
    loading_ = std::async(std::launch::async, [&curl, caFile = std::move(caFile), caPath = std::move(caPath)] {
        return load(curl, caFile, caPath);
    });
}

TrustStore::~TrustStore() {
    if (loading_.valid()) store_ = loading_.get().store;
    if (store_ != nullptr) curl_.X509_STORE_free(static_cast<X509_STORE*>(store_));
}

bool TrustStore::ready() {
    // get() empties the future, and waiting on an empty one is undefined, so later calls must
    // return here.
    if (ready_) return true;
    if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Loaded loaded = loading_.get();
    store_ = loaded.store;
    error_ = std::move(loaded.error);
    ready_ = true;
    return true;
}

TrustStore::Loaded TrustStore::load(const CurlLibrary& curl, const std::string& caFile, const std::string& caPath) {
    X509_STORE* store = curl.X509_STORE_new();
    if (store == nullptr) return {nullptr, "out of memory for the trusted certificates"};
    // The file is read now; the folder is only looked into for a certificate a peer needs.
    const bool fileRead = !caFile.empty() && curl.X509_STORE_load_file(store, caFile.c_str()) == 1;
    const bool pathSet = !caPath.empty() && curl.X509_STORE_load_path(store, caPath.c_str()) == 1;
    // A load that failed may have left entries in this thread's OpenSSL error queue; one success
    // out of two is enough, so they are dropped.
    curl.ERR_clear_error();
    if (!fileRead && !pathSet) {
        curl.X509_STORE_free(store);
        return {nullptr, "the trusted certificates could not be read from " + (caFile.empty() ? caPath : caFile)};
    }
    return {store, {}};
}

bool TrustStore::installInto(void* sslContext) const {
    if (store_ == nullptr) return false;
    // The context takes its own reference, so every connection may share one store.
    curl_.SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(store_));
    return true;
}

} // namespace glim
