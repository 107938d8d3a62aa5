/*
 * Settles what must be known before a document is printed: its language and the bank account to
 * show. DemanderChoixEdition asks for both in turn, while the functions taking Demander can also
 * run without opening a dialog. Document fields are read through a TLectureDocument function, so
 * the rules do not depend on where the document is stored. The lookups share the queries of
 * MdBaseFactDev and leave them open on their result, so a later lookup replaces what an earlier
 * one left there.
 */
#include "ChoixEdition.h"

#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "RegistreFenetres.h"
#include "UClassesParam.h"

using donnees::Rouvrir;

namespace {

// Written in capitals because the payment values are put in upper case before the comparison.
const QString Virement = QStringLiteral("VIREMENT");

// The eight columns of the account queries; all empty without a row.
TCoordonneesBancaires Lire(const TDataSet& Compte, const QString& Nom)
{
    const auto valeur = [&](const char* Champ) { return Compte.IsEmpty() ? QString() : Compte.FieldByName(QLatin1String(Champ)).AsString(); };
    TCoordonneesBancaires c;
    // The name comes from the caller, not the query, so it is kept even when no account row was
    // found.
    c.RbaNom = Nom;
    c.Banque = valeur("BANQUE");
    c.RbaBanque = valeur("RBA_BANQUE");
    c.RbaGuichet = valeur("RBA_GUICHET");
    c.RbaCompte = valeur("RBA_COMPTE");
    c.RbaClerib = valeur("RBA_CLERIB");
    c.RbaDomici = valeur("RBA_DOMICI");
    c.RbaIban = valeur("RBA_IBAN");
    c.RbaBic = valeur("RBA_BIC");
    return c;
}

// The invoice's payment code is a transfer.
bool FactureParVirement(const TLectureDocument& Document)
{
    TQuery& type = MdBaseFactDev->QrTypePaiementFact;
    type.Close();
    type.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(Document("CLI_CODE"));
    type.ParamByName(QStringLiteral("DF_NUM")).SetAsString(Document("DF_NUM"));
    type.Open();
    return !type.IsEmpty() && type.FieldByName(QStringLiteral("PAIEMENT")).AsString().toUpper() == Virement;
}

// The deposit's own payment mode is a transfer.
bool AcompteParVirement(const TLectureDocument& Document)
{
    // The order of the tests matters: LireModePaiement positions QrPaiement on the mode, and its
    // PAIEMENT field is read only if a row was found.
    const QString code = Document("DF_MODE_PAIEMENT");
    return !code.isEmpty() && LireModePaiement(code)
        && MdBaseFactDev->QrPaiement.FieldByName(QStringLiteral("PAIEMENT")).AsString().toUpper() == Virement;
}

} // namespace

// The data set is captured by reference: it must outlive the returned function, and each call
// reads the row current at that moment.
TLectureDocument LectureDe(const TDataSet& Document)
{
    return [&Document](const char* Champ) { return Document.FieldByName(QString::fromLatin1(Champ)).AsString(); };
}

// True when the document carries an entity name different from the company's. An empty name means
// no entity, and the comparison is case-sensitive.
bool EditionEntite(const TLectureDocument& Document)
{
    const QString entite = Document("ENTITE_RAISOC");
    if (entite.isEmpty())
        return false;
    TQuery& entreprise = MdBaseFactDev->QrEntreprise;
    if (!entreprise.Active())
        Rouvrir(entreprise);
    return entite != entreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString();
}

// Returns an empty code when multilingual printing is off, no language exists, the choice is
// cancelled, or several exist and Demander is false. A single language is taken without asking.
QString LangueEdition(bool Demander)
{
    if (!ParamGeneraux->WMultiLingue())
        return {};
    TMdBaseFactDev& md = *MdBaseFactDev;
    Rouvrir(md.QrRechLangue);
    const int langues = md.QrRechLangue.RecordCount();
    if (langues == 1)
        return md.QrRechLangue.FieldByName(QStringLiteral("CODE_LANG")).AsString();
    QString code;
    if (langues > 1 && Demander) {
        // Lives until the end of this block, so it covers the whole time the dialog is open.
        const TReadPause choix(md.VaDovuzADO);
        if (!Fenetres::ChoisirLangue(code))
            code.clear();
    }
    return code;
}

// Besides answering whether the mode exists, leaves QrPaiement open on its row for the caller to
// read.
bool LireModePaiement(const QString& Code)
{
    TQuery& mode = MdBaseFactDev->QrPaiement;
    mode.Close();
    mode.ParamByName(QStringLiteral("PAIEMENT")).SetAsString(Code);
    mode.Open();
    return !mode.IsEmpty();
}

bool BanqueImprimee(const QString& Type, const TLectureDocument& Document)
{
    // The settings are read first: the payment is looked up only when they print the transfer.
    if (!ParamEdt->WImpVirement())
        return false;
    if (Type == QLatin1String("FA"))
        return FactureParVirement(Document);
    if (Type == QLatin1String("AC"))
        return AcompteParVirement(Document);
    return false;
}

// Tries in order the default account setting, a sole account, the deposit's own account, then the
// user's choice. No value means no account exists, asking is not allowed or the dialog was
// cancelled.
std::optional<TCoordonneesBancaires> CompteImprime(const QString& Type, const TLectureDocument& Document, bool Demander)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    // A deposit invoice names the account it is paid into.
    const QString propre = Type == QLatin1String("AC") ? Document("BANQUE") : QString();
    const auto lireCompte = [&](const QString& Nom) {
        md.QrBanqueEdt.Close();
        md.QrBanqueEdt.ParamByName(QStringLiteral("RBA_NOM")).SetAsString(Nom);
        md.QrBanqueEdt.Open();
        return Lire(md.QrBanqueEdt, Nom);
    };
    const QString defaut = Entreprise->WBanqueDefaut();
    // With a default set, a deposit's own account still takes precedence over it. A name that
    // matches no row still returns a value, with only RbaNom filled.
    if (!defaut.isEmpty())
        return lireCompte(propre.isEmpty() ? defaut : propre);
    TQuery& comptes = md.QrBanqueEdt_2;
    comptes.Close();
    comptes.Open();
    if (comptes.IsEmpty())
        return std::nullopt;
    // A sole account is used without asking, even if the deposit names another; its RbaNom stays
    // empty.
    if (comptes.RecordCount() == 1)
        return Lire(comptes, QString());
    if (ParamEdt->WImpRIBIBAN() && !propre.isEmpty())
        return lireCompte(propre);
    if (!Demander)
        return std::nullopt;
    const TReadPause choix(md.VaDovuzADO);
    TCoordonneesBancaires c;
    // Each dialog receives only the fields of its format: the first leaves out IBAN and BIC, the
    // second the name, branch, account number, key and domiciliation.
    const bool choisi = ParamEdt->WImpRIBIBAN()
        ? Fenetres::SelBanque(c.RbaNom, c.Banque, c.RbaBanque, c.RbaGuichet, c.RbaCompte, c.RbaClerib, c.RbaDomici)
        : Fenetres::SelBanqueIBAN(c.Banque, c.RbaBanque, c.RbaIban, c.RbaBic);
    if (!choisi)
        return std::nullopt;
    return c;
}

// May open up to two dialogs, language first. An entity's document skips the language question,
// and Compte stays unset when no transfer details are to be printed.
TChoixEdition DemanderChoixEdition(const QString& Type, const TLectureDocument& Document)
{
    TChoixEdition choix;
    if (!EditionEntite(Document))
        choix.Langue = LangueEdition(true);
    if (BanqueImprimee(Type, Document))
        choix.Compte = CompteImprime(Type, Document, true);
    return choix;
}
