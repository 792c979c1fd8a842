/*
 * Builds the windows and boxes that tests use to see what keys do while a box is up. AtNextBox
 * watches every object's events from construction to destruction. It runs its action once, on the
 * first modal dialog shown in that time, from inside that dialog's own event loop. boxKinds gives
 * three ways of asking before going on: a message box, an input box and a modal form, each shown
 * through the ui seam. DeletingWindow counts a deletion when its ask says yes, and DeclarantList
 * opens a form while an AtNextBox is alive and keeps what the form's fields held.
 */
#include "WindowBoxes.h"

#include "WindowWaysOut.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

AtNextBox::AtNextBox(std::function<void(QDialog&)> act) : act_(std::move(act))
{
    // Filtering on the application sees the Show event of every object, including a box created
    // after this point.
    qApp->installEventFilter(this);
}

AtNextBox::~AtNextBox()
{
    qApp->removeEventFilter(this);
}

bool AtNextBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QDialog*>(watched);
    // The counter rises only when the event is a modal dialog's Show, because of short-circuiting.
    // Being a post-increment, only the first such dialog reaches the action: the first sees 0 and
    // later ones see 1 or more.
    if (event->type() != QEvent::Show || !box || !box->isModal() || boxesShown++ > 0)
        return false;
    // A zero-delay timer fires only once the box's own exec loop is running. With the box as
    // context, the timer is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [this, box] {
        if (!QTest::qWaitForWindowActive(box))
            return;
        // Keys the test queued before the box came up are delivered here. They may already close
        // the box, which leaves upForAct false and skips the action.
        QCoreApplication::processEvents();
        upForAct = box->isVisible();
        if (!upForAct)
            return;
        act_(*box);
        QCoreApplication::processEvents();
        // Rejecting a box the action left open makes exec return, so the test can go on.
        if (box->isVisible()) {
            ADD_FAILURE() << "the box is still up";
            box->reject();
        }
    });
    // Returning false always lets the Show event through to the box.
    return false;
}

std::span<const BoxKind> boxKinds()
{
    // The array is built once, but each lambda builds a new box on every call to ask.
    static const BoxKind kinds[] = {
        {[] {
             return ui::MsgBox(QStringLiteral("¿Está seguro de Eliminar?"), ui::Buttons::YesNo, ui::Icon::Question)
                    == ui::Answer::Yes;
         },
         "a message box"},
        {[] { return !ui::InputBox(QStringLiteral("Motivo"), {}, QStringLiteral("anulado")).isEmpty(); },
         "an input box"},
        {[] {
             // The form lives on the stack for one call; its button, layout and field are its
             // children and go with it.
             QDialog form;
             auto* accept = new QPushButton(QStringLiteral("&Aceptar"), &form);
             accept->setDefault(true);
             QObject::connect(accept, &QPushButton::clicked, &form, &QDialog::accept);
             auto* layout = new QVBoxLayout(&form);
             layout->addWidget(new QLineEdit(&form));
             layout->addWidget(accept);
             return ui::showModal(form) == QDialog::Accepted;
         },
         "a modal window"},
    };
    return kinds;
}

DeletingWindow::DeletingWindow(const std::function<bool()>& ask)
{
    field = new QLineEdit(&window);
    auto* remove = new QPushButton(QStringLiteral("&Eliminar"), &window);
    // Without auto-default, Enter in the field does not press Eliminar, so only a click asks.
    remove->setAutoDefault(false);
    // ask is captured by value because the constructor takes it by reference and the lambda
    // outlives the call.
    QObject::connect(remove, &QPushButton::clicked, &window, [this, ask] {
        if (ask())
            ++deletions;
    });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(remove);
    showActive(window);
    field->setFocus();
}

DeclarantList::DeclarantList()
{
    list.setWindowTitle(QStringLiteral("Declarantes"));
    search = new QLineEdit(&list);
    auto* add = new QPushButton(QStringLiteral("&Nuevo"), &list);
    // Turned off for the same reason as in DeletingWindow: Enter in the search field must not open
    // the form.
    add->setAutoDefault(false);
    QObject::connect(add, &QPushButton::clicked, &list, [this] {
        ++formsOpened;
        // The form is a child of the list, which makes it a window above it. It is destroyed when
        // this handler returns, so its fields are read before that.
        QDialog form(&list);
        form.setWindowTitle(QStringLiteral("Nuevo Declarante"));
        auto* rucField = new QLineEdit(&form);
        rucField->setObjectName(QStringLiteral("txtRuc"));
        auto* kind = new QComboBox(&form);
        kind->addItems({QStringLiteral("Persona Natural"), QStringLiteral("Persona Jurídica")});
        auto* nameField = new QLineEdit(&form);
        nameField->setObjectName(QStringLiteral("txtNombre"));
        auto* save = new QPushButton(QStringLiteral("&Grabar"), &form);
        save->setDefault(true);
        QObject::connect(save, &QPushButton::clicked, &form, &QDialog::accept);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* control : std::initializer_list<QWidget*>{rucField, kind, nameField, save})
            layout->addWidget(control);
        // The AtNextBox lives only while the form is shown. whileUp is read when the box comes up,
        // so a test may set it after constructing the list.
        AtNextBox up([this](QDialog& shown) {
            if (whileUp)
                whileUp(shown);
        });
        // The fields are read after the form has closed, whichever way it closed, so a cancelled
        // form still reports what was typed.
        saved = ui::showModal(form) == QDialog::Accepted;
        ruc = rucField->text();
        name = nameField->text();
    });
    auto* layout = new QVBoxLayout(&list);
    layout->addWidget(search);
    layout->addWidget(add);
    showActive(list);
    search->setFocus();
}
