#include "ImgCnv.h"
