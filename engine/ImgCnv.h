#pragma once
// Image conversion engine: rotate-and-zoom driver and its helpers.
