/*
 * Runs the period selection for two printed statements that differ only in their data and layout.
 * The derived constructors pass a flag to the shared base, and BtnOuiClick uses it to choose the
 * calculation, the dataset, the report and the preview code. The calculation must come before
 * printing, as both the report and the preview draw on what it left in the module.
 */
#include "FSelCAClient.h"

#include "FECAClient.h"
#include "FEditionOther.h"
#include "FSelectionLivre.h"
#include "MCAClient.h"
#include "UStdCom1Fiche.h"

#include <QLabel>

TFrmSelCA::TFrmSelCA(bool ParModes, QWidget* parent)
    : TFrmSelection(parent)
    , parModes_(ParModes)
    , module_(std::make_unique<TMdCAClient>())
{
}

TFrmSelCA::~TFrmSelCA() = default;

void TFrmSelCA::BtnOuiClick()
{
    if (!PeriodeValide())
        return;
    // Taken once before the command, so that the calculation, the report and the preview work on
    // one and the same period.
    const QDate debut = DateDebut(), fin = DateFin();
    const QString texteDebut = EdDateDebut->text(), texteFin = EdDateFin->text();
    ExecuterCommande([&] {
        if (parModes_)
            module_->CalculerModes(debut, fin);
        else
            module_->CalculerClients(debut, fin);
        // The cast gives both branches the common type TDataSet, so the reference names the
        // module's own dataset and not a copy.
        TDataSet& lignes = parModes_ ? static_cast<TDataSet&>(module_->CdsCAModPai) : module_->CdsCAClient;
        ImprimerAuChoix(
            [&](bool NoirEtBlanc, const auto& Sortir) {
                if (parModes_) {
                    TFrmECAModPai edition(lignes, texteDebut, texteFin, NoirEtBlanc);
                    Sortir(edition.Rapport);
                } else {
                    TFrmECAClient edition(lignes, texteDebut, texteFin, NoirEtBlanc);
                    Sortir(edition.Rapport);
                }
            },
            [&](TQuickRep& Rapport) {
                TValeursEdition v = ValeursPeriode(parModes_ ? QStringLiteral("MO") : QStringLiteral("CL"), QString(), debut, fin);
                // The preview borrows the module: the window keeps the ownership, so the pointer
                // is good only while the window exists.
                v.Module = module_.get();
                ApercuEditionValeurs(Rapport, v);
            });
    });
    // Reached once the command has returned. A refused period has already left the method above,
    // which keeps the window open for a correction.
    accept();
}

TFrmSelCAClient::TFrmSelCAClient(QWidget* parent)
    : TFrmSelCA(false, parent)
{
    setObjectName(QStringLiteral("FrmSelCAClient"));
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>du chiffre d'affaires par client</B>"));
}

TFrmSelCAModPai::TFrmSelCAModPai(QWidget* parent)
    : TFrmSelCA(true, parent)
{
    setObjectName(QStringLiteral("FrmSelCAModPai"));
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>des modes de paiement</B>"));
}

void AfficherSelCAClient(QWidget* parent)
{
    (new TFrmSelCAClient(parent))->exec();
}

void AfficherSelCAModPai(QWidget* parent)
{
    (new TFrmSelCAModPai(parent))->exec();
}
