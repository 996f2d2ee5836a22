#pragma once

// Macros, because the resource compiler reads them too.

#define IDB_TOOLBOX 1

#define IDC_IMAGE 101
#define IDC_NAME 102
#define IDC_DESCRIPTION 103
#define IDC_LINK 104
