/*
 * Builds the add-on's frame for confirmations: the side menu actions, a panel with a question icon
 * and an empty title label. Only closing is connected here; the save and cancel actions do nothing
 * until a derived class connects them. The key handler goes through the save action, so Enter
 * follows whatever that class connected.
 */
#include "FMessage_Confirmation_Spe.h"

#include "CouleursComplement.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

QPixmap IconeQuestion()
{
    // A new pixmap has undefined content: without the transparent fill the corners around the disc
    // would show it.
    QPixmap image(30, 30);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Couleurs::Accent());
    p.drawEllipse(0, 0, 30, 30);
    QFont police(QStringLiteral("Segoe UI"));
    police.setPixelSize(18);
    police.setBold(true);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

} // namespace

TFrmMessage_Confirmation_Spe::TFrmMessage_Confirmation_Spe(QWidget* parent)
    : TCadreComplement(QSize(887, 280), parent)
    , ActSauvegarder(ActionSauvegarder())
    , ActAnnuler(ActionAnnuler(QKeySequence(Qt::CTRL | Qt::Key_M)))
    , PnlMessage(new TPanel)
{
    setFixedSize(887, 280);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    AjouterActionsGestion(false, false);
    connect(ActFermer, &QAction::triggered, this, &QDialog::close);

    PnlMessage->setObjectName(QStringLiteral("PnlMessage"));
    Regler(*PnlMessage, "Color", Couleurs::Bande());
    // The panel was created without a parent; this hands it to the frame as its content.
    RemplirContenu(PnlMessage);
    auto* image = new QLabel(PnlMessage);
    image->setObjectName(QStringLiteral("ImgIcone"));
    image->setPixmap(IconeQuestion());
    image->setGeometry(12, 20, 30, 30);
    LblTitreMessage = new HtmlLabel(PnlMessage);
    LblTitreMessage->setObjectName(QStringLiteral("LblTitreMessage"));
    LblTitreMessage->setGeometry(70, 20, 600, 26);
}

void TFrmMessage_Confirmation_Spe::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys, main and keypad, trigger the action, which does nothing while it is
    // disabled. Escape rejects directly, without running what is connected to ActAnnuler.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ActSauvegarder->trigger();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        TCadreComplement::keyPressEvent(event);
    }
}
