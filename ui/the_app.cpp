// The program's one application object; the framework's entry runs it.
#include "ui/image_app.h"

CImageApp theApp;
