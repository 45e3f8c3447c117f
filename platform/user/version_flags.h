// The values a version resource's fixed part is built from, as the platform documents them.
// Plain #defines, because the resource script includes this header.
#pragma once

#define VS_VERSION_INFO 1

#define VS_FFI_FILEFLAGSMASK 0x0000003F  // every flag the fixed part defines

#define VOS_NT_WINDOWS32 0x00040004

#define VFT_APP 0x00000001
#define VFT2_UNKNOWN 0x00000000
