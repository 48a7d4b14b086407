// The long-lived payment managers the service locator builds: the product table and the two receipt queues.
#pragma once

#include "sdk/google_pay_mgr.h"
#include "sdk/pelko_pay_mgr.h"
