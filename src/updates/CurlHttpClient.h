#pragma once
// The HTTP client on libcurl. Only the helper program tabrino-http links it
// (see HttpClient_posix.cpp).

#include "updates/HttpClient.h"

std::unique_ptr<IHttpClient> CreateCurlHttpClient(const THttpSettings& settings);
