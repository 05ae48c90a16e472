#pragma once
// The maker's internet domain, the one place from which every module's web addresses, the
// offer page's link and the About window's site and support addresses are made.

#define MAKER_DOMAIN "talvarenix.example"
#define MAKER_WEB_HOST "www." MAKER_DOMAIN
#define MAKER_SUPPORT_ADDRESS "support@" MAKER_DOMAIN
