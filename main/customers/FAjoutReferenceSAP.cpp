/*
 * Enters one new reference row, a code and a name, for either a country of birth or a street type.
 * Both public functions pass their captions, columns and lengths to Ajouter, which opens a module,
 * appends a row and runs the same dialog on it.
 */
#include "FAjoutReferenceSAP.h"

#include "FieldBinder.h"
#include "MReferencesSAP.h"
#include "Majuscules.h"

#include <QLineEdit>

TFrmAjoutReferenceSAP::TFrmAjoutReferenceSAP(TDonneesReference* Module_, const TEntrees& E, QWidget* parent)
    : TSaisieReference(QString::fromLatin1(E.Nom), QString::fromUtf8(E.Titre), Module_, {QString::fromLatin1(E.ChampCode)}, 1, parent)
{
    EchapAnnule = false;
    EdCode = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdCode"), QString::fromUtf8(E.LibelleCode), QString::fromLatin1(E.ChampCode), E.LongueurCode));
    EdLibelle = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QString::fromUtf8(E.LibelleLibelle),
        QString::fromLatin1(E.ChampLibelle), E.LongueurLibelle));
    SaisieMajuscules(EdCode);
    // The page finds a country by its name as typed there, in upper case.
    if (E.LibelleMajuscules)
        SaisieMajuscules(EdLibelle);
}

void TFrmAjoutReferenceSAP::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // Done at each showing, so that the boxes reflect the module's row before the focus goes to
    // the code.
    Binder->Refresh();
    EdCode->setFocus(Qt::OtherFocusReason);
}

namespace {

// The row must be appended before the dialog is built, as its constructor expects insert state.
// The module is declared first and so outlives the dialog that uses it.
template <class Module> void Ajouter(QWidget* Appelant, const TFrmAjoutReferenceSAP::TEntrees& Entrees)
{
    Module module(Appelant);
    module.Requete.Open();
    module.Requete.Append();
    TFrmAjoutReferenceSAP saisie(&module, Entrees, Appelant);
    saisie.exec();
}

} // namespace

void AjouterPaysNaissance(QWidget* Appelant)
{
    Ajouter<TMdPaysInsee>(Appelant, {"FrmAjoutPaysInsee", "Pays de naissance", "COG", "Code INSEE *", 5, "LIB_COG", "Pays *", 50, true});
}

void AjouterTypeVoie(QWidget* Appelant)
{
    Ajouter<TMdTypeVoie>(Appelant, {"FrmAjoutTypeVoie", "Type de voie", "CODE", "Code *", 3, "LIBELLE", "Libellé *", 15, false});
}
