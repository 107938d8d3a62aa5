/*
 * Holds the common half of the two stock entry windows: it shows the row already started in
 * TblDetailStock, takes quantity and price, and records them. The row must exist before
 * construction, since the labels are read from it once. On recording, the derived window writes
 * its own fields first, the common ones follow, the balance is computed from both, and the post
 * hands over to the module's checks. A refused check comes back through Vue, which puts the focus
 * on the control at fault.
 */
#include "FSaisieMouvement.h"

#include "BoutonVerre.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

QString TexteNombre(double Valeur, int Decimales)
{
    return QLocale(QLocale::French).toString(Valeur, 'f', Decimales);
}

} // namespace

TFrmSaisieMouvement::TFrmSaisieMouvement(
    const QString& Nom, const QString& Titre, const QString& Valider, const QString& BulleValider, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    setAttribute(Qt::WA_DeleteOnClose);
    TDataSet& ligne = MdStock->TblDetailStock;
    MdStock->Vue = this;
    const auto edit = [this](const char* Nom, const QString& Texte) {
        auto* e = new QLineEdit(Texte, this);
        e->setObjectName(QString::fromLatin1(Nom));
        return e;
    };
    EdStockQte = edit("EdStockQte", TexteNombre(Champ(ligne, "STOCK_QTE").AsFloat(), 2));
    EdStockQte->setToolTip(QStringLiteral("Saisir le nombre en quantité ou heures"));
    EdPrixUnit = edit("EdPrixUnit", QString());
    AfficherPrix(Champ(ligne, "PRIX_UNIT").AsFloat());
    LblProvenance = new QLabel(Champ(ligne, "TYPE_MAJ").AsString(), this);
    LblProvenance->setObjectName(QStringLiteral("LblProvenance"));
    LblDate = new QLabel(Champ(ligne, "DATE_MAJ").DisplayText(), this);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), Valider, RougeRepos, RougeSurvol, BulleValider);
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    connect(BtnValider, &QPushButton::clicked, this, [this] {
        if (Enregistrer())
            accept();
    });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    Champs = new QFormLayout;
    auto* communs = new QFormLayout;
    communs->addRow(QStringLiteral("Quantité *"), EdStockQte);
    communs->addRow(QStringLiteral("Provenance"), LblProvenance);
    communs->addRow(QStringLiteral("Date mise à jour"), LblDate);
    communs->addRow(QStringLiteral("Prix unitaire *"), EdPrixUnit);
    auto* bas = new QHBoxLayout;
    bas->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    bas->addStretch();
    bas->addWidget(BtnValider);
    bas->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addLayout(Champs);
    page->addLayout(communs);
    page->addLayout(bas);
    TaillerFenetre(*this, {520, 300});
}

TFrmSaisieMouvement::~TFrmSaisieMouvement()
{
    // The module may be gone before the window, and another window may have registered since; only
    // this window's own registration is cleared.
    if (MdStock && MdStock->Vue == this)
        MdStock->Vue = nullptr;
}

void TFrmSaisieMouvement::FocusControle(const QString& Controle)
{
    // The module names controls for both windows; EdTypeStock, for one, is absent from the
    // initialisation, and then the focus does not move.
    if (auto* w = findChild<QWidget*>(Controle))
        w->setFocus();
}

void TFrmSaisieMouvement::AfficherPrix(double Prix)
{
    // A price of 1.5 shows as 1,50, or as 1,500 when the prices are set to three decimals.
    EdPrixUnit->setText(TexteNombre(Prix, TMdStock::FormatPrix() == FormatMontant ? 2 : 3));
}

bool TFrmSaisieMouvement::EnSaisie() const
{
    const TDataSetState etat = MdStock->TblDetailStock.State();
    return etat == dsInsert || etat == dsEdit;
}

bool TFrmSaisieMouvement::Enregistrer()
{
    return ExecuterCommande([this] {
        TDataSet& ligne = MdStock->TblDetailStock;
        if (!EnSaisie()) {
            // A movement the database refused stays in the cache: it is written again as now typed.
            if (!ligne.UpdatesPending())
                return;
            ligne.Edit();
        }
        // Must come before SoldeApres, which reads the article and the type from the row.
        EcrireControles();
        for (auto [edit, nom] : {std::pair{EdStockQte, "STOCK_QTE"}, std::pair{EdPrixUnit, "PRIX_UNIT"}}) {
            // Text that does not read as a number empties the field instead of keeping the old
            // value, leaving the check before the post to refuse it.
            const auto valeur = LireMontant(edit->text());
            if (valeur)
                Champ(ligne, nom).SetAsFloat(*valeur);
            else
                Champ(ligne, nom).Clear();
        }
        // Set before the post so that it is written with the row: with a last balance of 10, an
        // exit of 3 gives 7.
        Champ(ligne, "SUIVI_STOCK").SetAsFloat(MdStock->SoldeApres());
        // A row the database refused is still pending after the post, so the method returns false
        // and the window stays open.
        ligne.Post();
    }) && !MdStock->TblDetailStock.UpdatesPending();
}
