#pragma once
// The platform services: haptics, advertisements, analytics, in-app review
// and opening addresses (the key-value store has its own header).
#include "engine/platform/ad_manager.h"
#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/open_url.h"
#include "engine/platform/review_service.h"
