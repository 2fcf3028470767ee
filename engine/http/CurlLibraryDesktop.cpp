// libcurl is loaded when the game first calls it, not when the game starts: a run that sends
// nothing (a level played headless, the verifier, a replay, most windowed sessions until the
// first advert) would otherwise map libcurl and the twenty libraries it pulls in (TLS, Kerberos,
// LDAP, SSH, HTTP/2, ...), about 4 MiB resident. These are the libcurl functions the engine
// calls, each forwarding to the library once it is loaded. Without the library, the HTTP client
// fails to start with its own message and the rest of the game plays on.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

// libcurl's own declarations put an enumeration last before the "...": an int-sized one, which no
// promotion changes, whatever clang fears of enumerations in general.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif
static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int) && sizeof(CURLSHoption) == sizeof(int));

namespace {

void* Library() {
    static void* handle = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL); });
    return handle;
}

template <class F>
F Resolve(const char* name) {
    void* lib = Library();
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

// Each function resolved once, on its first call.
#define TS_CURL_FN(name) static const auto real = Resolve<decltype(&::name)>(#name)

// The option setters take one argument after the option, of the type the option's number names.
// It is read as that type and passed on as that type.
template <class H, class O, class R>
R ForwardOption(R (*real)(H*, O, ...), R failure, H* handle, O option, va_list args) {
    if (!real) return failure;
    const long kind = static_cast<long>(option) / 10000 * 10000;
    if (kind == CURLOPTTYPE_LONG) return real(handle, option, va_arg(args, long));
    if (kind == CURLOPTTYPE_OFF_T) return real(handle, option, va_arg(args, curl_off_t));
    if (kind == CURLOPTTYPE_FUNCTIONPOINT) return real(handle, option, va_arg(args, void (*)()));
    return real(handle, option, va_arg(args, void*));
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    TS_CURL_FN(curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

curl_version_info_data* curl_version_info(CURLversion age) {
    TS_CURL_FN(curl_version_info);
    if (real) return real(age);
    static curl_version_info_data missing{};
    missing.version = "(not installed)";
    return &missing;
}

const char* curl_easy_strerror(CURLcode code) {
    TS_CURL_FN(curl_easy_strerror);
    return real ? real(code) : "libcurl is not installed";
}

CURL* curl_easy_init() {
    TS_CURL_FN(curl_easy_init);
    return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL* easy) {
    TS_CURL_FN(curl_easy_cleanup);
    if (real) real(easy);
}

CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    TS_CURL_FN(curl_easy_setopt);
    va_list args;
    va_start(args, option);
    const CURLcode r = ForwardOption(real, CURLE_FAILED_INIT, easy, option, args);
    va_end(args);
    return r;
}

CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    TS_CURL_FN(curl_easy_getinfo);
    va_list args;
    va_start(args, info);
    // Every kind of information is written through a pointer.
    void* out = va_arg(args, void*);
    va_end(args);
    return real ? real(easy, info, out) : CURLE_FAILED_INIT;
}

CURLSH* curl_share_init() {
    TS_CURL_FN(curl_share_init);
    return real ? real() : nullptr;
}

CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
    TS_CURL_FN(curl_share_setopt);
    if (!real) return CURLSHE_NOT_BUILT_IN;
    va_list args;
    va_start(args, option);
    CURLSHcode r;
    // What to share is a long; the locks are functions; their data a pointer.
    if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE)
        r = real(share, option, va_arg(args, long));
    else if (option == CURLSHOPT_LOCKFUNC)
        r = real(share, option, va_arg(args, curl_lock_function));
    else if (option == CURLSHOPT_UNLOCKFUNC)
        r = real(share, option, va_arg(args, curl_unlock_function));
    else
        r = real(share, option, va_arg(args, void*));
    va_end(args);
    return r;
}

CURLSHcode curl_share_cleanup(CURLSH* share) {
    TS_CURL_FN(curl_share_cleanup);
    return real ? real(share) : CURLSHE_INVALID;
}

CURLM* curl_multi_init() {
    TS_CURL_FN(curl_multi_init);
    return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    TS_CURL_FN(curl_multi_cleanup);
    return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    TS_CURL_FN(curl_multi_add_handle);
    return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    TS_CURL_FN(curl_multi_remove_handle);
    return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    TS_CURL_FN(curl_multi_perform);
    return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready) {
    TS_CURL_FN(curl_multi_poll);
    return real ? real(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    TS_CURL_FN(curl_multi_wakeup);
    return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    TS_CURL_FN(curl_multi_info_read);
    if (left) *left = 0;
    return real ? real(multi, left) : nullptr;
}

void curl_free(void* p) {
    TS_CURL_FN(curl_free);
    if (real) real(p);
}

char* curl_easy_escape(CURL* easy, const char* text, int length) {
    TS_CURL_FN(curl_easy_escape);
    return real ? real(easy, text, length) : nullptr;
}

CURLU* curl_url() {
    TS_CURL_FN(curl_url);
    return real ? real() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
    TS_CURL_FN(curl_url_cleanup);
    if (real) real(url);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
    TS_CURL_FN(curl_url_get);
    return real ? real(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
    TS_CURL_FN(curl_url_set);
    return real ? real(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

}  // extern "C"
