/*
 * Builds the text of a ledger line from values the caller has already looked up, without reading
 * any data itself. The class selects a rule, the account prefix and journal refine it for class 4,
 * and the debit and the expense link refine it for class 5. The result is then cut to its maximum
 * length. A class or account with no rule gives an empty label.
 */
#include "LibelleGrandLivre.h"

namespace {

const QString Tiret = QStringLiteral(" - ");

QString DateCompacte(const QDate& Jour)
{
    return Jour.toString(QStringLiteral("yyyyMMdd"));
}

// A name, or a fallback when the name is empty, followed by the rest.
QString NomOu(const QString& Nom, const QString& Reste, const QString& SansNom)
{
    return Nom.isEmpty() ? SansNom : Nom + Reste;
}

// A 411 line in journal BQ with client A, receipt 12 and nature Virement gives "A - PE12 -
// Virement"; in another journal the document number replaces PE12.
QString ClasseQuatre(const TLigneLibelle& L)
{
    const QString date = Tiret + DateCompacte(L.Date);
    const QString& c = L.Compte;
    const bool banque = L.Journal == QStringLiteral("BQ");
    if (c.startsWith(QStringLiteral("411")))
        return L.Client + (banque ? QStringLiteral(" - PE") + QString::number(L.Recette) : Tiret + L.Piece) + Tiret + L.Ligne;
    if (c.startsWith(QStringLiteral("401")))
        return L.Fournisseur + (banque ? QStringLiteral(" - PE") + QString::number(L.Recette) : Tiret + L.Piece) + Tiret + L.LibelleAchat;
    // Tested before the wider 4456 prefix, which would also match 445661 and bring in the customer
    // as a second fallback.
    if (c.startsWith(QStringLiteral("445621")) || c.startsWith(QStringLiteral("445661")))
        return NomOu(L.Fournisseur, date, L.Ligne + date);
    if (c.startsWith(QStringLiteral("4457")) || c.startsWith(QStringLiteral("4452")) || c.startsWith(QStringLiteral("4456")))
        return NomOu(L.Fournisseur, date, NomOu(L.Client, date, L.Ligne + date));
    return {};
}

QString ClasseCinq(const TLigneLibelle& L)
{
    const bool encaissement = L.Debit > 0;
    if (!L.Lien)
        return encaissement ? L.Client + QStringLiteral(" - PE") + QString::number(L.Recette) + Tiret + L.Ligne : L.Ligne;
    const QString& tiers = encaissement ? L.Client : L.Fournisseur;
    QString suite;
    // With no breakdown row or just one, the account name describes the expense; with several, its
    // own label does.
    if (L.NbDetails < 2)
        suite = L.NomCompteDetail;
    else if (!L.AchatTrouve)
        return {};
    else
        suite = L.LibelleAchat;
    const QString depense = QStringLiteral("PE") + QString::number(L.Achat) + Tiret + suite;
    return NomOu(tiers, QStringLiteral(" - ") + depense, depense);
}

QString Libelle(const TLigneLibelle& L)
{
    switch (L.Classe) {
    case 1:
    case 2:
        return L.Ligne;
    case 4:
        return ClasseQuatre(L);
    case 5:
        return ClasseCinq(L);
    case 6:
        return NomOu(L.Fournisseur, Tiret + L.Ligne + Tiret + DateCompacte(L.Date), L.Ligne + Tiret + DateCompacte(L.Date));
    case 7:
        return L.Ligne + Tiret + L.Client;
    default:
        return {};
    }
}

} // namespace

QString LibelleGrandLivre(const TLigneLibelle& L)
{
    return Libelle(L).left(100);
}
