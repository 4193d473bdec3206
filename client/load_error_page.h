// The HTML page shown in a frame whose load failed.
#ifndef NEMBRA_CLIENT_LOAD_ERROR_PAGE_H_
#define NEMBRA_CLIENT_LOAD_ERROR_PAGE_H_

#include <string>

namespace Nembra {

// The whole page, UTF-8, on one line; url and errorText are escaped here.
std::string loadErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode);

}  // namespace Nembra

#endif  // NEMBRA_CLIENT_LOAD_ERROR_PAGE_H_
