// The control class for each kind of template item.
#include <cstdlib>
#include <map>

#include "fw/dlg/Buttons.h"
#include "fw/dlg/Dialog.h"
#include "fw/dlg/DlgStyles.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/ListCtrl.h"
#include "fw/dlg/RangeControls.h"

namespace fw {

// The map itself lives in Dialog.cpp, where RegisterDialogControlClass fills it.
std::map<std::string, DialogControlFactory>& DialogControlClasses();

// Makes just the C++ object; CreateDialogControl gives it a window later. On a null result
// CreateFromTemplate leaves the item out and goes on with the next one.
std::unique_ptr<CWnd> MakeDialogControl(const DlgItemTemplate& item) {
    switch (item.kind) {
    case DlgCtl::Static: {
        auto stat = std::make_unique<CStatic>();
        // An icon static names its icon resource as "#id"; icon handles
        // hold their resource id.
        if ((item.style & SS_TYPEMASK) == SS_ICON && item.text.size() > 1 && item.text[0] == '#') {
            // "#101" gives 101. Text that does not start with a number gives 0, which is ignored,
            // as are values above 0xFFFF, the largest a 16-bit resource id can hold.
            const unsigned long id = std::strtoul(item.text.c_str() + 1, nullptr, 10);
            if (id > 0 && id <= 0xFFFF)
                stat->SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(id)));
        }
        return stat;
    }
    case DlgCtl::Edit:
        return std::make_unique<CEdit>();
    case DlgCtl::Button:
        return std::make_unique<CButton>();
    case DlgCtl::ListBox:
        return std::make_unique<CListBox>();
    case DlgCtl::ComboBox:
        return std::make_unique<CComboBox>();
    case DlgCtl::ListView:
        return std::make_unique<CListCtrl>();
    case DlgCtl::UpDown:
        return std::make_unique<CSpinButtonCtrl>();
    case DlgCtl::Trackbar:
        return std::make_unique<CSliderCtrl>();
    case DlgCtl::ScrollBar:
        return std::make_unique<CScrollBar>();
    case DlgCtl::Custom: {
        auto& classes = DialogControlClasses();
        auto it = classes.find(item.className);
        // A class name that was not registered, or was registered with an empty factory, yields no
        // control.
        if (it == classes.end() || !it->second) return nullptr;
        return std::unique_ptr<CWnd>(it->second(item));
    }
    }
    return nullptr;
}

} // namespace fw
