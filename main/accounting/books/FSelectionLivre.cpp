/*
 * Runs a legal book's period window and the choice between printing and preview. Validating checks
 * the period, takes the selection and calls the derived window's Editer, which reaches
 * ImprimerLivre through EditerLivre; ImprimerAuChoix then asks how to print and has the layout
 * built.
 */
#include "FSelectionLivre.h"

#include "ExportEdition.h"
#include "FEditionOther.h"
#include "FImpAper.h"
#include "ImprimanteCourante.h"
#include "QuickRep.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QBoxLayout>
#include <QCheckBox>

TFrmSelectionLivre::TFrmSelectionLivre(const QString& Nom, const QString& Titre, QWidget* parent)
    : TFrmSelection(parent)
{
    setObjectName(Nom);
    LblTitre->setText(Titre);
    CbxHorsDebours = new QCheckBox(QStringLiteral("Hors débours"), this);
    CbxHorsDebours->setObjectName(QStringLiteral("CbxHorsDebours"));
    CbxHorsDebours->setToolTip(QStringLiteral("Cochez cette case si vous souhaitez visualiser le livre des recettes sans les débours"));
    // Under the dates, above the buttons.
    auto* colonne = static_cast<QBoxLayout*>(layout());
    colonne->insertWidget(2, CbxHorsDebours);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Sets only the dates and the box; the other fields of the selection keep their defaults.
TSelectionLivre TFrmSelectionLivre::Selection() const
{
    TSelectionLivre s;
    s.Debut = DateDebut();
    s.Fin = DateFin();
    s.HorsDebours = CbxHorsDebours->isChecked();
    return s;
}

void TFrmSelectionLivre::BtnOuiClick()
{
    // An invalid period returns with the window still open, so the result is set to rejected first
    // and turns to accepted only after Editer has run.
    setResult(QDialog::Rejected);
    if (!PeriodeValide())
        return;
    const TSelectionLivre selection = Selection();
    ExecuterCommande([&] { Editer(selection); });
    accept();
}

void ImprimerAuChoix(const std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>& Construire,
    const std::function<void(TQuickRep& Rapport)>& Apercu)
{
    // Mode 0 prints at once; another mode goes to Apercu.
    int mode = 0;
    bool noirEtBlanc = false;
    if (!ChoixImpression(mode, noirEtBlanc))
        return;
    // The layout may be a local object of Construire, as in EditerLivre, so the report must be
    // used up inside this callback and not kept after it.
    Construire(noirEtBlanc, [&](TQuickRep& Rapport) {
        if (mode == 0) {
            PreparerAvecTotal(Rapport);
            ImprimerPagesPreparees(Rapport, 1, Rapport.NombrePages());
        } else
            Apercu(Rapport);
    });
}

void ImprimerLivre(const QString& Code, const TSelectionLivre& Selection, const TMontantsLivre& Montants,
    const std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>& Construire)
{
    ImprimerAuChoix(Construire, [&](TQuickRep& Rapport) {
        ApercuEditionLivre(Rapport, Code, QString(), Selection.Debut, Selection.Fin, Selection.HorsDebours, Montants.InitTTC, Montants.InitHT,
            Montants.InitTVA, Montants.TotalTTC, Montants.TotalHT, Montants.TotalTVA);
    });
}
