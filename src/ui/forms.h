#pragma once

// Everything that a window is declared with; see docs/windows.md.

#include "frame/kh.h"
#include "ui/controls/box.h"
#include "ui/controls/button.h"
#include "ui/controls/choices.h"
#include "ui/controls/containers.h"
#include "ui/controls/folder_box.h"
#include "ui/controls/labels.h"
#include "ui/controls/memo_box.h"
#include "ui/controls/period_box.h"
#include "ui/icons.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/frm_edit_child.h"
#include "ui/windows/frm_modal.h"
