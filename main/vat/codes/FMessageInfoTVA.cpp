/*
 * Modal information window about the VAT franchise threshold. AfficherMessageInfoTVA creates it,
 * runs it and turns its outcome into one boolean. OK and Enter both pass through BtnOKClick, which
 * closes with Accepted, while Escape follows the ordinary QDialog path and closes with Rejected.
 */
#include "FMessageInfoTVA.h"

#include "BoutonVerre.h"
#include "UClasses.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace {

QString TexteMessage()
{
    // The address takes the place of %1 inside a quoted href, so it is escaped: a quote in it
    // would otherwise end the attribute.
    return QStringLiteral("<span style=\"font-size:10pt\"><b>INFORMATION IMPORTANTE</b> Vous approchez du seuil de franchise en base de TVA au "
                          "delà duquel vous devrez facturer de la TVA. En savoir plus sur la bascule de TVA en suivant ce <a href=\"%1\">lien</a>"
                          "</span><br><br><span style=\"font-size:8pt; font-style:italic\">Une fois votre N° de TVA obtenu auprès du SIE "
                          "(Services des Impôts des Entreprises), rendez-vous dans le paramétrage de l'application et mettez à jour votre "
                          "immatriculation (TVA) ainsi que les données relatives à votre gestion de TVA (onglet activités dans le paramétrage de "
                          "l'application). </span>")
        .arg(AdresseFranchiseTVA().toHtmlEscaped());
}

} // namespace

// CustomizeWindowHint with the title hint alone asks for a title bar without a close button, which
// leaves OK and the keyboard to close the window.
TFrmMessageInfoTVA::TFrmMessageInfoTVA(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmMessageInfoTVA"));
    setWindowTitle(QStringLiteral("Information"));
    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("ImgInformation"));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    LblMessage = new QLabel(TexteMessage(), this);
    LblMessage->setObjectName(QStringLiteral("LblMessage"));
    LblMessage->setTextFormat(Qt::RichText);
    LblMessage->setWordWrap(true);
    LblMessage->setMinimumWidth(420);
    // The link opens in the desktop's browser.
    LblMessage->setOpenExternalLinks(true);
    CbxAfficher = new QCheckBox(QStringLiteral("Ne plus afficher "), this);
    CbxAfficher->setObjectName(QStringLiteral("CbxAfficher"));
    CbxAfficher->setToolTip(QStringLiteral("Cocher cette case pour ne plus afficher ce message"));
    CbxAfficher->setFont(QFont(QStringLiteral("Arial"), 9));
    BtnOK = BoutonVerre(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), RougeRepos, RougeSurvol);
    // The button does not claim Enter as an automatic default; keyPressEvent handles that key for
    // the window.
    BtnOK->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmMessageInfoTVA::BtnOKClick);

    auto* haut = new QHBoxLayout;
    haut->addWidget(icone, 0, Qt::AlignTop);
    haut->addWidget(LblMessage, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(CbxAfficher);
    bas->addStretch();
    bas->addWidget(BtnOK);
    auto* page = new QVBoxLayout(this);
    page->addLayout(haut);
    page->addLayout(bas);
}

TFrmMessageInfoTVA::~TFrmMessageInfoTVA()
{
    if (FrmMessageInfoTVA == this)
        FrmMessageInfoTVA = nullptr;
}

void TFrmMessageInfoTVA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With the focus on OK, the space bar closes the window instead of ticking the box.
    BtnOK->setFocus();
}

void TFrmMessageInfoTVA::BtnOKClick()
{
    done(QDialog::Accepted);
}

void TFrmMessageInfoTVA::keyPressEvent(QKeyEvent* event)
{
    // Key_Return is the main key and Key_Enter the one of the keypad. Neither is passed on to
    // QDialog, so the window is closed once only.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AfficherMessageInfoTVA(TEntreprise*)
{
    // The parent is null when no window of the application is active. The unique_ptr destroys the
    // window on leaving, and its destructor then resets the global.
    const auto fiche = std::make_unique<TFrmMessageInfoTVA>(QApplication::activeWindow());
    FrmMessageInfoTVA = fiche.get();
    // The result is tested before the box: ticking it and then pressing Escape gives false, so the
    // message is not silenced.
    return fiche->exec() == QDialog::Accepted && fiche->CbxAfficher->isChecked();
}
