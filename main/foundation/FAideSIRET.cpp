#include "FAideSIRET.h"

#include "BoutonVerre.h"
#include "HtmlLabel.h"
#include "TailleEcran.h"

#include <QPushButton>
#include <QVBoxLayout>

TFrmAideSIRET::TFrmAideSIRET(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAideSIRET"));
    setWindowTitle(QStringLiteral("SIRET"));
    setAttribute(Qt::WA_DeleteOnClose);
    LblAide = new HtmlLabel(this);
    LblAide->setObjectName(QStringLiteral("LblAide"));
    LblAide->setWordWrap(true);
    LblAide->SetHtml(QStringLiteral(
        "<B>Qu'est ce que le numéro de SIRET (définition INSEE) ?</B><BR>"
        "Le numéro SIRET identifie un établissement. Ses 14 chiffres sont le numéro SIREN de l'unité légale (9 chiffres) suivi du NIC : "
        "quatre chiffres de numéro d'ordre de l'établissement et un chiffre de contrôle.<BR><BR>"
        "<B>Qui fourni le N° de SIRET ?</B><BR>"
        "L'INSEE vous l'attribue après votre immatriculation en tant que micro-entrepreneur.<BR><BR>"
        "<B>Je ne possède pas encore de N° de SIRET ?</B><BR>"
        "En attendant de le recevoir, cochez la case \"Siret en cours d'immatriculation\". Vous saisirez ensuite votre numéro dans le "
        "paramétrage de l'application : il sera imprimé sur les documents remis à vos clients."));
    BtnOK = BoutonVerre(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), RougeRepos, RougeSurvol, QStringLiteral("Fermer la fenêtre"));
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblAide);
    page->addWidget(BtnOK, 0, Qt::AlignHCenter);
    TaillerFenetre(*this, {520, 320});
    // Escape closes through reject, as "OK" does.
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    FrmAideSIRET = this;
}

TFrmAideSIRET::~TFrmAideSIRET()
{
    if (FrmAideSIRET == this)
        FrmAideSIRET = nullptr;
}
