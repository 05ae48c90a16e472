#pragma once
// The host of the maker's web site, the one place every module's web addresses and the
// offer page's link take it from.

#define MAKER_WEB_HOST "www.talvarenix.example"
