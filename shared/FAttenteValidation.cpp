/*
 * Builds a frameless window with a coloured band and one line of text. The public constructors
 * delegate to a shared one that takes the title, then set their own object name. Styling and
 * centring wait until the window is shown.
 */
#include "FAttenteValidation.h"

#include "AttentePourcentage.h"
#include "UComponentsFiche.h"

TFrmAttenteValidation::TFrmAttenteValidation(QWidget* parent)
    : TFrmAttenteValidation(QStringLiteral("Veuillez patienter quelques instants ..."), parent)
{
    setObjectName(QStringLiteral("FrmAttenteValidation"));
}

// Qt::Window makes this a separate window even when it has a parent, which then still owns it.
TFrmAttenteValidation::TFrmAttenteValidation(const QString& Titre, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(Titre);
    setFixedSize(451, 87);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* bande = new QWidget(this);
    bande->setObjectName(QStringLiteral("PnlHaut"));
    bande->setAutoFillBackground(true);
    // The window already holds its own copy of the palette, so reusing the variable here leaves
    // its background white.
    palette.setColor(QPalette::Window, QColor(203, 117, 117));
    bande->setPalette(palette);
    bande->setGeometry(0, 0, 451, 30);

    LblAttente = new QLabel(this);
    LblAttente->setObjectName(QStringLiteral("LblAttente"));
    LblAttente->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    LblAttente->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblAttente->setGeometry(25, 30, 401, 57);
}

void TFrmAttenteValidation::showEvent(QShowEvent* event)
{
    StylerComplement(*this);
    CentrerSurEcran(this);
    QWidget::showEvent(event);
}

void TFrmAttenteValidation::Afficher(const QString& Texte)
{
    LblAttente->setText(Texte);
    show();
    // repaint() paints during the call, where update() would only queue a request. A later call on
    // a visible window therefore shows its new text too.
    repaint();
}

TFrmAttenteChargement::TFrmAttenteChargement(QWidget* parent)
    : TFrmAttenteValidation(QStringLiteral("Veuillez patienter quelques instants..."), parent)
{
    setObjectName(QStringLiteral("FrmAttenteChargement"));
}
