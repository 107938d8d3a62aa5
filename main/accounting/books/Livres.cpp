/*
 * Opens the lines of the receipts and purchases books and works out their amounts. Both functions
 * follow one path: complete the SQL template with the optional filters, open the query on the
 * period, stop if it is empty, then run the stored procedure for the amounts carried in and add
 * the sums of the rows. The queries and procedures are shared members of MdBaseFactDev, and a
 * successful call leaves its query open on the first row for the layout.
 */
#include "Livres.h"

#include "ChoixEntite.h"
#include "ConditionsRecherche.h"
#include "DataSet.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "UPaiCom1.h"

#include <QDateTime>

namespace {

const QString ParEntiteRecette = QStringLiteral(" AND R.ENTITE_RAISOC = :ENTITE_RAISOC");
const QString ParEntiteAchat = QStringLiteral(" AND A.ENTITE_RAISOC = :ENTITE_RAISOC");

// The template's markers %s, in order.
QString Remplir(QString Modele, std::initializer_list<QString> Marqueurs)
{
    // The search resumes after the inserted text, so a "%s" inside a value is left alone. "a%sb%s"
    // with "XY" and an empty text gives "aXYb". The template must hold a marker for each value, in
    // the same order.
    qsizetype depuis = 0;
    for (const QString& m : Marqueurs) {
        depuis = Modele.indexOf(QStringLiteral("%s"), depuis);
        Modele.replace(depuis, 2, m);
        depuis += m.size();
    }
    return Modele;
}

// Decides both whether the SQL gets its entity condition and whether the parameter is bound; the
// two must agree, since the parameter exists only with the condition.
bool ParEntite(const TSelectionLivre& Selection)
{
    return !Selection.Entite.isEmpty() && Selection.Entite != ToutesEntites;
}

// The receipts carry times of day: the period runs to the end of its last day.
QDateTime FinDePeriode(const QDate& Fin)
{
    return QDateTime(Fin, QTime(23, 59, 59, 999));
}

double Somme(TDataSet& Livre, const char* Champ)
{
    double somme = 0;
    const QString nom = QString::fromLatin1(Champ);
    for (Livre.First(); !Livre.Eof(); Livre.Next())
        somme += Livre.FieldByName(nom).AsFloat();
    // Back to the first row, so that the next sum or the layout starts from the top.
    Livre.First();
    return somme;
}

double Sortie(TStoredProc& Procedure, const char* Nom)
{
    return Procedure.ParamByName(QString::fromLatin1(Nom)).AsFloat();
}

// The procedure takes its entity parameter in every case, so "every entity" is passed as
// ToutesEntites where the query simply drops its condition.
TStoredProc& Initial(TStoredProc& Procedure, const TSelectionLivre& Selection)
{
    return ExecuterProcedure(Procedure,
        {{"DATE_DEB", Selection.Debut}, {"DATE_FIN", Selection.Fin}, {"ENTITE_RAISOC", ParEntite(Selection) ? Selection.Entite : ToutesEntites}});
}

// The SQL is set before the binding, since the parameters come from its text. Autres must be the
// same conditions whose text went into the SQL.
void Ouvrir(TQuery& Livre, const QString& Texte, const char* Debut, const char* Fin, const TSelectionLivre& Selection,
    const TConditionsRecherche& Autres = {})
{
    Livre.Close();
    Livre.SetSQL(Texte);
    Autres.Lier(Livre);
    Livre.ParamByName(QString::fromLatin1(Debut)).SetAsDateTime(QDateTime(Selection.Debut, QTime(0, 0)));
    Livre.ParamByName(QString::fromLatin1(Fin)).SetAsDateTime(FinDePeriode(Selection.Fin));
    if (ParEntite(Selection))
        Livre.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Selection.Entite);
    Livre.Open();
}

} // namespace

bool OuvrirLivreRecettes(const TSelectionLivre& Selection, TMontantsLivre& Montants)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    md.QrPaiement2.Close();
    md.QrPaiement2.Open();
    // A refund of a credit note on a disbursement document leaves the book with its document.
    const QString recettes = Selection.HorsDebours ? QStringLiteral(" AND R.DF_DEBOURS = 'F'") : QString();
    // COALESCE keeps a refund whose DF_DEBOURS is null, counting it as outside the disbursements.
    const QString remboursements = Selection.HorsDebours ? QStringLiteral(" AND COALESCE(F.DF_DEBOURS, 'F') = 'F'") : QString();
    const bool parEntite = ParEntite(Selection);
    const QString texte
        = Remplir(ModeleLivreRecettes(), {recettes, parEntite ? ParEntiteRecette : QString(), remboursements, parEntite ? ParEntiteAchat : QString()})
        + QStringLiteral(" ORDER BY 6, 2");
    // The ORDER BY added to the text goes by position, the sixth then the second column, so a
    // change to the template's column list can change the book's order.
    Ouvrir(md.QrERecette, texte, "DATE_DEB_EX", "DATE_FIN_EX", Selection);
    // Montants is left as it came, so the caller must not use it after false.
    if (md.QrERecette.IsEmpty())
        return false;
    TStoredProc& ca = Initial(md.SpCalculInitCA, Selection);
    Montants.InitTTC = Sortie(ca, "MNT_CA_INIT_BIENS") + Sortie(ca, "MNT_CA_INIT_SERV");
    Montants.InitTVA = Sortie(ca, "MNT_CA_INIT_BIENS_TVA") + Sortie(ca, "MNT_CA_INIT_SERV_TVA");
    // Goods of 600 and services of 600 with 100 of tax each give 1200 TTC, 200 TVA and 1000 HT.
    Montants.InitHT = Montants.InitTTC - Montants.InitTVA;
    // Rounding to two decimals removes the residue of adding doubles, as when 0.1 + 0.2 gives
    // slightly more than 0.3.
    Montants.TotalTTC = arrondi(Somme(md.QrERecette, "SUM") + Montants.InitTTC, 2);
    Montants.TotalHT = arrondi(Somme(md.QrERecette, "HT") + Montants.InitHT, 2);
    Montants.TotalTVA = arrondi(Somme(md.QrERecette, "TVA") + Montants.InitTVA, 2);
    return true;
}

bool OuvrirLivreAchats(const TSelectionLivre& Selection, TMontantsLivre& Montants)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    // In SQL a null compared with <> is not true, so without COALESCE the expenses with no type
    // would vanish from the book too.
    const QString debours = Selection.HorsDebours ? QStringLiteral(" AND COALESCE(A.AC_TYPE_DEP, '') <> 'DEBOURS'") : QString();
    TConditionsRecherche fournisseur;
    // The supplier's condition is used twice: its text goes into the template's first marker, and
    // its value is bound when Ouvrir receives the same object.
    fournisseur.CommencePar(QStringLiteral("F.FOU_RAISOC"), QStringLiteral("FOURNISSEUR"), Selection.Fournisseur);
    const QString texte = Remplir(ModeleLivreAchats(), {fournisseur.Suite(), ParEntite(Selection) ? ParEntiteAchat : QString(), debours});
    Ouvrir(md.QrAchats, texte, "DATE_DEB", "DATE_FIN", Selection, fournisseur);
    if (md.QrAchats.IsEmpty())
        return false;
    TStoredProc& dep = Initial(md.SpCalculInitCADep, Selection);
    Montants.InitTTC = Sortie(dep, "MNT_CA_INIT_DEP");
    Montants.InitTVA = Sortie(dep, "MNT_CA_INIT_DEP_TVA");
    Montants.InitHT = Montants.InitTTC - Montants.InitTVA;
    Montants.TotalTTC = Somme(md.QrAchats, "AC_MONTANT") + Montants.InitTTC;
    Montants.TotalHT = Somme(md.QrAchats, "AC_MONTANT_HT") + Montants.InitHT;
    Montants.TotalTVA = Somme(md.QrAchats, "AC_MONTANT_TVA") + Montants.InitTVA;
    return true;
}
