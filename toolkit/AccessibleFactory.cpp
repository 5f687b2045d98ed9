/*
 * Chooses the accessible interface for the toolkit's controls by class name.
 * InstallAccessibleFactory hands CreateInterface to Qt, which then calls it whenever a control
 * without an interface is asked for one.
 */
#include "toolkit/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include "toolkit/AccessibleEdit.h"
#include "toolkit/AccessibleStringGrid.h"
#include "toolkit/AccessibleUpDown.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/StringGrid.h"
#include "toolkit/UpDown.h"

namespace tk {

namespace {

// Qt asks once for each class of the object's ancestry, most derived first, so a key names the
// exact class and the object is of it.
QAccessibleInterface* CreateInterface(const QString& key, QObject* object) {
    // Comparing with className() from the meta-object keeps the key right if a class is renamed,
    // and the match is what makes each static_cast below valid.
    if (key == QLatin1StringView(UpDown::staticMetaObject.className())) {
        return new AccessibleUpDown(static_cast<UpDown*>(object));
    }
    if (key == QLatin1StringView(Edit::staticMetaObject.className())) {
        return new AccessibleEdit(static_cast<Edit*>(object));
    }
    if (key == QLatin1StringView(StringGrid::staticMetaObject.className())) {
        return new AccessibleStringGrid(static_cast<StringGrid*>(object));
    }
    if (key == QLatin1StringView(Image::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<Image*>(object), QAccessible::Graphic);
    }
    if (key == QLatin1StringView(Form::staticMetaObject.className())) {
        auto* form = static_cast<Form*>(object);
        // The role is fixed when the interface is made, so a form's parent has to be set before a
        // reader first asks about it.
        return new QAccessibleWidget(
            form, form->parentWidget() == nullptr ? QAccessible::Window : QAccessible::Dialog);
    }
    if (key == QLatin1StringView(Panel::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<Panel*>(object), QAccessible::Pane);
    }
    // Null is no failure: Qt goes on to its other factories and then to the object's next base
    // class.
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    // A static local is initialised once, even with several threads calling, so later calls skip
    // the lambda.
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace tk
