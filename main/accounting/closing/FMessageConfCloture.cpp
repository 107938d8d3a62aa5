/*
 * Asks the user to tick a list of year-end tasks before the closing. The constructor makes one row
 * per entry of Cases, a box and a button that opens the matching check or entry window. The
 * buttons do not tick the boxes: the user does, and BtnOuiClick accepts once none is left
 * unticked. ConfirmerCloture runs the dialog and gives its outcome as a bool.
 */
#include "FMessageConfCloture.h"

#include "AideProgramme.h"
#include "BoutonVerre.h"
#include "FVerifAvantCloture.h"
#include "HtmlLabel.h"
#include "MCloture.h"
#include "Messages.h"
#include "SaisieEcriture.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Nom is the common ending of the two object names of a row: "Verifier" gives CbxVerifier and
// BtnVerifier. Libelle holds accented text and is read as UTF-8.
struct TCase {
    const char* Nom;
    const char* Libelle;
};

// In the order of the window; after the check of the invoicing, the year-end entries by their
// preset kind, 0 to 5.
const TCase Cases[] = {
    {"Verifier", "Vérification de la saisie de la facturation (factures - acomptes - avoirs)................"},
    {"SaisieInventaire", "Saisie des écritures d'inventaire......................................................................."},
    {"SaisieAmort", "Saisie des écritures d'amortissement..............................................................."},
    {"SaisieFNP", "Saisie des écritures des factures fournisseurs non parvenues............................."},
    {"SaisieFNE", "Saisie des écritures des factures non envoyées................................................"},
    {"SaisieCCA", "Saisie des écritures des factures non parvenues (charges constatées d'avance).."},
    {"SaisiePCA", "Saisie des écritures des factures non envoyées (produits constatés d'avance)....."},
};

} // namespace

TFrmMessageConfCloture::TFrmMessageConfCloture(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMessageConfCloture"));
    setWindowTitle(QStringLiteral("Confirmation avant clôture"));
    auto* colonne = new QVBoxLayout(this);
    LblTitre = new HtmlLabel(this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->SetHtml(
        QStringLiteral("<FONT size=\"13\"><B>Vous confirmez ?</B><BR>cohez les cases pour confirmer que vous avez réalisé les opérations.</FONT>"));
    colonne->addWidget(LblTitre);

    auto* grille = new QGridLayout;
    int rang = 0;
    for (const TCase& c : Cases) {
        const QString nom = QString::fromLatin1(c.Nom);
        auto* coche = new QCheckBox(QString::fromUtf8(c.Libelle), this);
        coche->setObjectName(QStringLiteral("Cbx") + nom);
        cases_ << coche;
        const bool verifier = rang == 0;
        QPushButton* bouton
            = BoutonVerre(this, QStringLiteral("Btn") + nom, verifier ? QStringLiteral("Vérifier") : QStringLiteral("Saisir"), BleuRepos, BleuSurvol);
        // Row 0 opens the check; the others pass their preset kind, rang - 1, so row 1
        // (SaisieInventaire) gives 0 and row 6 (SaisiePCA) gives 5. The kind is captured by value
        // since rang goes on changing. Moving an entry of Cases changes the kind its button sends.
        if (verifier)
            connect(bouton, &QPushButton::clicked, this, [] { ExecuterCommande([] { CreerFicheSelect(FrmVerifAvantCloture); }); });
        else
            connect(bouton, &QPushButton::clicked, this, [this, type = rang - 1] {
                if (EntrepriseAssujettie())
                    SaisirEcritureJournal(this, type);
                else
                    MessageDlgInfo(QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA"));
            });
        grille->addWidget(coche, rang, 0);
        grille->addWidget(bouton, rang, 1);
        ++rang;
    }
    colonne->addLayout(grille);
    // These indexes repeat the order of Cases: an entry inserted or moved there must be followed
    // here, or a member would point to another row's box.
    CbxVerifier = cases_[0];
    CbxSaisieInventaire = cases_[1];
    CbxSaisieAmort = cases_[2];
    CbxSaisieFNP = cases_[3];
    CbxSaisieFNE = cases_[4];
    CbxSaisieCCA = cases_[5];
    CbxSaisiePCA = cases_[6];
    // Found by the object name built in the loop; findChild gives null if that name no longer
    // matches.
    BtnVerifier = findChild<QPushButton*>(QStringLiteral("BtnVerifier"));

    BtnOui = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Oui"), RougeRepos, RougeSurvol);
    BtnNon = BoutonVerre(this, QStringLiteral("BtnNon"), QStringLiteral("Non"), GrisRepos, GrisSurvol);
    BtnAide = BoutonVerre(this, QStringLiteral("BtnAide"), QStringLiteral("Aide"), BleuRepos, BleuSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnAide);
    boutons->addStretch();
    boutons->addWidget(BtnOui);
    boutons->addWidget(BtnNon);
    colonne->addLayout(boutons);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them. The loop comes after the last button is created so that it reaches them all.
    for (QPushButton* bouton : findChildren<QPushButton*>())
        bouton->setAutoDefault(false);

    connect(BtnOui, &QPushButton::clicked, this, &TFrmMessageConfCloture::BtnOuiClick);
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAide, &QPushButton::clicked, this, [] { OuvrirAideProgramme(AideCloture); });
}

void TFrmMessageConfCloture::BtnOuiClick()
{
    // The first unticked box stops the check, so one message is shown however many are missing,
    // and the dialog stays open.
    for (const QCheckBox* coche : cases_)
        if (!coche->isChecked()) {
            MessageDlgErreur(QStringLiteral("Pour effectuer la cloture, vous devez avoir coché toutes les cases"));
            return;
        }
    accept();
}

bool ConfirmerCloture(QWidget* Proprietaire)
{
    TFrmMessageConfCloture confirmation(Proprietaire);
    // "Non" or closing the window gives Rejected, hence false, and the caller abandons the
    // closing.
    return confirmation.exec() == QDialog::Accepted;
}
