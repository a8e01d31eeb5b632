#include "tools/timeserver/RequestParser.h"

namespace glim::timeserver {

bool isRootTarget(std::string_view target) {
    return target == "/" || target.starts_with("/?");
}

void RequestParser::on_request_impl(boost::beast::http::verb method, string_view, string_view target,
                                    int version, error_code&) {
    using boost::beast::http::verb;
    method_ = method == verb::get ? Method::Get : method == verb::head ? Method::Head : Method::Other;
    targetIsRoot_ = isRootTarget(std::string_view(target.data(), target.size()));
    version_ = version;
}

} // namespace glim::timeserver
