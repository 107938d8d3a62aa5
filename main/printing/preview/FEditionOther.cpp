/*
 * Previews an edition and exports it to PDF from its code and selection values. The entry
 * functions differ in the fields of TValeursEdition they fill and in whether they ask for a page
 * total; they all end in Apercu, which builds the window, prepares the report and shows it. The
 * PDF button looks the edition up by its code, then writes the pages shown or has the edition
 * build a second report from the saved values.
 */
#include "FEditionOther.h"

#include "ExportEdition.h"
#include "QuickRep.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QPushButton>

namespace {

bool Apercu(TQuickRep& Report, const TValeursEdition& Valeurs, bool AvecTotal)
{
    // The window keeps a reference to the report, so it can be built before the pages exist; the
    // preparation must still come before Montrer, which reads the page count.
    TFrmEditionOther fenetre(Report, Valeurs);
    {
        // Lives only for the preparation, and is gone before the modal window takes over.
        const TSablier sablier;
        if (AvecTotal)
            PreparerAvecTotal(Report);
        else
            Report.Preparer();
    }
    fenetre.Montrer();
    return true;
}

TValeursEdition Livre(
    const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin, bool Debours, const std::array<double, 6>& Montants)
{
    TValeursEdition v = ValeursPeriode(Code, Reference, DateDebut, DateFin);
    v.Debours = Debours;
    v.Montants = Montants;
    return v;
}

} // namespace

// Fields not set here keep the defaults of TValeursEdition; the entries that need more fill them
// in on the returned value.
TValeursEdition ValeursPeriode(const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin)
{
    TValeursEdition v;
    v.Code = Code;
    v.Reference = Reference;
    v.DateDebut = DateDebut;
    v.DateFin = DateFin;
    return v;
}

// The values are copied into a const member, so an export uses those given at opening, whatever
// the caller does with its own object meanwhile.
TFrmEditionOther::TFrmEditionOther(const TQuickRep& Rapport, const TValeursEdition& Valeurs, QWidget* parent)
    : TFrmApercu(QStringLiteral("FrmEditionOther"), Rapport, parent)
    , Valeurs(Valeurs)
{
    // Closed with its button or Escape only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    const TEditionAutre* edition = EditionAutre(Valeurs.Code);
    // A code that EditionAutre does not know gives a null pointer, which also turns the button
    // off.
    BtnPdf->setEnabled(edition != nullptr && edition->Exportable());
}

void TFrmEditionOther::BtnPDFClick()
{
    // Checked again because this method is public and can be called without the button.
    const TEditionAutre* edition = EditionAutre(Valeurs.Code);
    if (edition == nullptr || !edition->Exportable())
        return;
    const QString dossier = Chemins->WChemResultat();
    const QString nom = NomFichierEdition(*edition, Valeurs, dossier);
    GenererPDF(dossier + nom, [&] {
        // Declared inside the function passed to GenererPDF, so it is destroyed before the success
        // or error box appears.
        const TSablier sablier;
        if (edition->LayoutAffiche) {
            // The pages go out as they were prepared, so the black-and-white setting for PDF has
            // no effect on this branch.
            EnregistrerRapportPDF(PagesPreparees(Rapport), dossier, nom);
            return;
        }
        // Exporte is another report than the one on screen, with no pages prepared here yet, so
        // RapportAvecTotal runs its passes first. That holds even for an edition previewed without
        // a total. The write stays inside the callback, where Exporte is available.
        edition->Construire(
            Valeurs, ParamImp->WPDFNoirEtBlanc(), [&](TQuickRep& Exporte) { EnregistrerRapportPDF(RapportAvecTotal(Exporte), dossier, nom); });
    });
}

bool ApercuEditionValeurs(TQuickRep& Report, const TValeursEdition& Valeurs)
{
    return Apercu(Report, Valeurs, true);
}

bool ApercuEdition(TQuickRep& Report, const QString& Code)
{
    // The empty braces give a null QString and null QDates: the edition carries its code alone.
    return Apercu(Report, ValeursPeriode(Code, {}, {}, {}), true);
}

bool ApercuEditionPeriode(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin)
{
    return Apercu(Report, ValeursPeriode(Code, Reference, DateDebut, DateFin), true);
}

bool ApercuEditionLivre(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin, bool Debours,
    double Montant1, double Montant2, double Montant3, double Montant4, double Montant5, double Montant6)
{
    return Apercu(Report, Livre(Code, Reference, DateDebut, DateFin, Debours, {Montant1, Montant2, Montant3, Montant4, Montant5, Montant6}), true);
}

bool ApercuEditionLivreRecettes(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin,
    bool Debours, double Montant1, double Montant2, double Montant3, double Montant4, double Montant5, double Montant6)
{
    return Apercu(Report, Livre(Code, Reference, DateDebut, DateFin, Debours, {Montant1, Montant2, Montant3, Montant4, Montant5, Montant6}), true);
}

bool ApercuEditionClient(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin,
    const QString& CliCode, const QString& RaisonSociale, bool EnAttente, double Solde)
{
    TValeursEdition v = ValeursPeriode(Code, Reference, DateDebut, DateFin);
    v.CliCode = CliCode;
    v.RaisonSociale = RaisonSociale;
    v.EnAttente = EnAttente;
    v.Solde = Solde;
    return Apercu(Report, v, true);
}

bool ApercuEditionGrandLivre(TQuickRep& Report, const QString& Code, const QDate& DateDebut, const QDate& DateFin, double Valeur1, double Valeur2)
{
    TValeursEdition v = ValeursPeriode(Code, {}, DateDebut, DateFin);
    v.GrandLivre = {Valeur1, Valeur2};
    // False asks for a single plain pass, without the count that fills NombrePagesDocument; the
    // balance below does the same.
    return Apercu(Report, v, false);
}

bool ApercuEditionBalance(TQuickRep& Report, const QString& Code, const QDate& DateDebut, const QDate& DateFin, double Valeur1, double Valeur2,
    double Valeur3, double Valeur4, double Valeur5)
{
    TValeursEdition v = ValeursPeriode(Code, {}, DateDebut, DateFin);
    v.Balance = {Valeur1, Valeur2, Valeur3, Valeur4, Valeur5};
    return Apercu(Report, v, false);
}
