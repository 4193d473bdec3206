// The HTML pages shown in a frame whose load failed or whose page's process ended.
#ifndef NEMBRA_CLIENT_LOAD_ERROR_PAGE_H_
#define NEMBRA_CLIENT_LOAD_ERROR_PAGE_H_

#include <string>

#include "include/internal/cef_types.h"

namespace Nembra {

// The whole page, UTF-8, on one line; url and errorText are escaped here.
std::string loadErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode);

// The page shown in place of a page whose process ended without being asked to; it says why.
std::string processEndedPage(const std::string& url, cef_termination_status_t status);

}  // namespace Nembra

#endif  // NEMBRA_CLIENT_LOAD_ERROR_PAGE_H_
