/*
 * Reads, checks and writes suppliers with their address, phone and contact rows. Changes wait in
 * the datasets until the supplier row is posted or deleted; the event that follows applies all
 * four datasets together. The satellites must therefore be posted before the supplier row, and a
 * satellite posted on its own puts a browsed supplier back in edit so that its next post carries
 * the change. The card's rows are opened once the supplier row is in insert or edit state, and are
 * checked as a whole before the save.
 */
#include "MFournisseur.h"

#include "ClientOutils.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "NumeroTelephone.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "UClassesRegles.h"

// %1 receives the search conditions, or nothing for the full list. Both joins are inner ones, so a
// supplier without an address row or a known category does not appear. Phones are not joined,
// which lets a supplier without a phone row still be listed.
const QString ModeleSQLFournisseur
    = QStringLiteral("Select F.FOU_CODE, F.COD_CIV, F.FOU_RAISOC, F.FOU_ACTIVITE, F.FOU_SITE_WEB, F.DF_TYPE_PAIEMENT, C.LIB_CIV, A.FOU_CP, "
                     "A.FOU_VILLE From FOURNISSEUR F Join CIVILITES C On C.CODE_CIV = F.COD_CIV Join FOU_ADR A On A.FOU_CODE = F.FOU_CODE%1 "
                     "Order by F.FOU_CODE");

namespace {

const QString FOU_CODE = QStringLiteral("FOU_CODE");

void Texte(TDataSet& DataSet, const char* Champ, const QString& Valeur)
{
    DataSet.FieldByName(QString::fromLatin1(Champ)).SetAsString(Valeur);
}

// Gives an empty text when there is no row to read. An empty dataset is refused only in browse, so
// the first row being inserted can still be read.
QString Valeur(const TDataSet& DataSet, const char* Champ)
{
    if (!DataSet.Active() || (DataSet.IsEmpty() && DataSet.State() == dsBrowse))
        return {};
    return DataSet.FieldByName(QString::fromLatin1(Champ)).AsString();
}

bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

// One phone of a check: its prefix and number columns, the kind of number and the controls that
// a refusal focuses.
struct TTelephone {
    const char* Prefixe;
    const char* Numero;
    TGenreTelephone Genre;
    const char* EditPrefixe;
    const char* EditNumero;
};

// Goes through the phones in the order given, each prefix before its number, because the check of
// the number also takes the prefix into account.
void ControlerTelephones(const TDataSet& DataSet, std::initializer_list<TTelephone> Telephones, TFormeNumero Forme, TVueSaisieClient* Vue)
{
    for (const TTelephone& t : Telephones) {
        const QString prefixe = Valeur(DataSet, t.Prefixe);
        RefuserSi(ErreurPrefixeTelephone(prefixe), Vue, {}, QString::fromLatin1(t.EditPrefixe));
        RefuserSi(ErreurNumeroFournisseur(prefixe, Valeur(DataSet, t.Numero), t.Genre, Forme), Vue, {}, QString::fromLatin1(t.EditNumero));
    }
}

void Obligatoire(TDataSet& DataSet, const char* Champ, TVueSaisieClient* Vue, const char* Controle)
{
    if (ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QString::fromLatin1(Champ))))
        RefuserSaisie({}, Vue, {}, QString::fromLatin1(Controle));
}

} // namespace

TMdFournisseur::TMdFournisseur(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdFournisseur"));
    DefinirFournisseur();
    DefinirSatellites();
    DefinirListes();
    // The pointer follows the latest module built. The list window reads it straight after
    // construction to find its own module.
    MdFournisseur = this;
}

TMdFournisseur::~TMdFournisseur()
{
    // A module that has been replaced leaves the pointer alone. When the latest one goes, the
    // pointer becomes null and does not return to an earlier module.
    if (MdFournisseur == this)
        MdFournisseur = nullptr;
}

void TMdFournisseur::DefinirFournisseur()
{
    // The last list names the columns of FOURNISSEUR itself. LIB_CIV, FOU_CP and FOU_VILLE are
    // read from joined tables and stay out of it.
    DeclarerModifiable(TblFournisseur, UpdFournisseur, QStringLiteral("TblFournisseur"), ModeleSQLFournisseur.arg(QString()),
        QStringLiteral("FOURNISSEUR"), {FOU_CODE},
        {FOU_CODE, QStringLiteral("COD_CIV"), QStringLiteral("FOU_RAISOC"), QStringLiteral("FOU_ACTIVITE"), QStringLiteral("FOU_SITE_WEB"),
            QStringLiteral("DF_TYPE_PAIEMENT")});
    DeclarerChamps(TblFournisseur,
        {{"FOU_CODE", ftString, 7, "Code fournisseur"}, {"COD_CIV", ftString, 5, "Catégorie juridique"},
            {"FOU_RAISOC", ftString, 60, "Raison sociale ou nom prénom"}, {"FOU_ACTIVITE", ftString, 60, "Activité"},
            {"FOU_SITE_WEB", ftString, 40, "Site internet"}, {"DF_TYPE_PAIEMENT", ftString, 20, "Mode de paiement par défaut"},
            {"LIB_CIV", ftString, 50, "Catégorie"}, {"FOU_CP", ftString, 10, "Code postal"}, {"FOU_VILLE", ftString, 54, "Ville"}});
    DsFournisseur.SetDataSet(&TblFournisseur);
    TblFournisseur.OnNewRecord = [this](TDataSet& DataSet) { NouveauFournisseur(DataSet); };
    // Posting the supplier row is what writes to the database, so everything to be saved with it
    // must be posted earlier.
    TblFournisseur.AfterPost = [this](TDataSet&) { Appliquer(); };
    TblFournisseur.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };
    TblFournisseur.AfterDelete = [this](TDataSet&) {
        // A deletion that could not be written gives the supplier back to the list.
        try {
            Appliquer();
        } catch (...) {
            // The satellite rows were already deleted by ControlerSuppression, so all four
            // datasets are cancelled, not just the supplier. The error is then passed on to the
            // caller.
            AnnulerFournisseur();
            throw;
        }
    };
    TblFournisseur.AfterScroll = [this](TDataSet&) {
        if (VueListe)
            VueListe->ActiverBoutons();
    };
    // This copies the handler, so it must come after the assignment above; a copy taken earlier
    // would be empty.
    TblFournisseur.AfterCancel = TblFournisseur.AfterScroll;
}

void TMdFournisseur::DefinirSatellites()
{
    const auto satellite = [](TSQuery& Requete, TSUpdateSQL& Maj, TSDataSource& Source, const QString& Nom, const QString& Table,
                               const QStringList& Cles, const QString& Ordre) {
        // %1 is the table and %2 an optional sort. The contacts give "Select * From
        // CONTACT_FOURNISSEUR Where FOU_CODE = :FOU_CODE Order by FOU_INTERLOCUTEUR". The
        // parameter is filled each time the rows are opened.
        DeclarerModifiable(Requete, Maj, Nom, QStringLiteral("Select * From %1 Where FOU_CODE = :FOU_CODE%2").arg(Table, Ordre), Table, Cles);
        Source.SetDataSet(&Requete);
    };
    satellite(TblFouAdr, UpdFouAdr, DsFouAdr, QStringLiteral("TblFouAdr"), QStringLiteral("FOU_ADR"), {FOU_CODE}, {});
    // Address and phones are keyed by the supplier code alone, so one row each. A contact's key
    // adds its name, which is what tells apart two contacts of one supplier.
    satellite(TblFouTel, UpdFouTel, DsFouTel, QStringLiteral("TblFouTel"), QStringLiteral("FOU_TEL"), {FOU_CODE}, {});
    satellite(TblContactFou, UpdContactFou, DsContactFou, QStringLiteral("TblContactFou"), QStringLiteral("CONTACT_FOURNISSEUR"),
        {FOU_CODE, QStringLiteral("FOU_INTERLOCUTEUR")}, QStringLiteral(" Order by FOU_INTERLOCUTEUR"));
    DeclarerChamps(TblFouAdr,
        {{"FOU_ADR1", ftString, 38, "Adresse ligne 1"}, {"FOU_ADR2", ftString, 38, "Complément d'adresse (ligne 2)"},
            {"FOU_LIEU_DIT", ftString, 38, "Lieu dit"}, {"FOU_BP", ftString, 15, "Boite postale"}, {"FOU_CP", ftString, 10, "Code postal"},
            {"FOU_VILLE", ftString, 54, "Ville"}, {"FOU_PAYS", ftString, 54, "Pays"}});
    // The town is written in upper case, as the postcode list holds it.
    TblFouAdr.FieldByName(QStringLiteral("FOU_VILLE")).OnSetText = [](TField& Champ, const QString& Texte) { Champ.SetAsString(Texte.toUpper()); };
    DeclarerChamps(TblContactFou, {{"FOU_INTERLOCUTEUR", ftString, 50, "Interlocuteur"}, {"FOU_CIVILITE", ftSmallint, 0, "Civilité"}});

    // New satellite rows copy the code of the current supplier row, which must already have
    // received it.
    const auto code = [this](TDataSet& DataSet) { Texte(DataSet, "FOU_CODE", TblFournisseur.FieldByName(FOU_CODE).AsString()); };
    TblFouAdr.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        for (const char* colonne : {"FOU_ADR1", "FOU_ADR2", "FOU_LIEU_DIT", "FOU_BP", "FOU_CP", "FOU_VILLE"})
            Texte(DataSet, colonne, QString());
        Texte(DataSet, "FOU_PAYS", QStringLiteral("France"));
        Texte(DataSet, "ADR_INCONNUE", QStringLiteral("F"));
        Texte(DataSet, "ADR_FORCEE", QStringLiteral("F"));
    };
    TblFouTel.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        for (const char* prefixe : {"FOU_PREF_TEL", "FOU_PREF_FAX", "FOU_PREF_PORT"})
            Texte(DataSet, prefixe, QStringLiteral("+33"));
        for (const char* numero : {"FOU_TEL_FIXE", "FOU_FAX", "FOU_PORT"})
            Texte(DataSet, numero, QString());
    };
    TblContactFou.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        for (const char* colonne :
            {"FOU_INTERLOCUTEUR", "FOU_FONCTION", "FOU_MAIL", "FOU_TEL", "FOU_FAX", "FOU_PORT", "FOU_PREF_TEL", "FOU_PREF_PORT"})
            Texte(DataSet, colonne, QString());
        // -1 stands for a title not yet chosen, and ControlerContact refuses it, so the user has
        // to pick one.
        DataSet.FieldByName(QStringLiteral("FOU_CIVILITE")).SetAsInteger(-1);
        Texte(DataSet, "ENVOI_BDC", QStringLiteral("F"));
    };
    TblContactFou.BeforePost = [this](TDataSet& DataSet) { ControlerContact(DataSet); };

    // A change of a satellite is saved by the next post of the supplier row.
    const auto enEdition = [this](TDataSet&) {
        // Only a supplier at rest in browse is put in edit. During a save the row is already in
        // edit or insert, so posting the satellites leaves it as it is, and with no supplier
        // nothing happens.
        if (TblFournisseur.Active() && TblFournisseur.State() == dsBrowse && !TblFournisseur.IsEmpty())
            TblFournisseur.Edit();
    };
    for (TSQuery* ligne : {&TblFouAdr, &TblFouTel, &TblContactFou})
        ligne->AfterPost = enEdition;
    TblContactFou.AfterDelete = enEdition;
    TblContactFou.AfterScroll = [this](TDataSet&) {
        if (Vue)
            Vue->ActiverBoutons();
    };
    TblContactFou.AfterCancel = TblContactFou.AfterScroll;
}

void TMdFournisseur::DefinirListes()
{
    // The same selection feeds three separate queries, so that each keeps its own current row.
    const QString codesPostaux = QStringLiteral("Select CODE_POSTAL, VILLE From CODE_POSTAUX Order by CODE_POSTAL, VILLE");
    DeclarerLecture(QrRechCP, QStringLiteral("QrRechCP"), codesPostaux);
    DeclarerLecture(QrListeVille, QStringLiteral("QrListeVille"), codesPostaux);
    DeclarerLecture(QrCodePostaux, QStringLiteral("QrCodePostaux"), codesPostaux);
    DeclarerLecture(QrPays, QStringLiteral("QrPays"), QStringLiteral("Select LIB_PAYS From PAYS Order by LIB_PAYS"));
    // IMP is left out of the choices only; the supplier query still joins it, so a supplier
    // holding that category remains listed.
    DeclarerLecture(
        QrCatJur, QStringLiteral("QrCatJur"), QStringLiteral("Select CODE_CIV, LIB_CIV From CIVILITES Where CODE_CIV <> 'IMP' Order by CODE_CIV"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"),
        QStringLiteral("Select Distinct PAIEMENT From TYPE_PAIEMENT Where PAIEMENT Is Not Null Order by PAIEMENT"));
    // The count has no alias, and ControlerSuppression reads it under the name COUNT.
    DeclarerLecture(QrRechFou, QStringLiteral("QrRechFou"), QStringLiteral("Select Count(*) From ACHAT Where AC_FOU_CODE = :FOU_CODE"));
    DeclarerProcedure(SpNumFour, QStringLiteral("SpNumFour"), QStringLiteral("NUM_FOUR"));
    DeclarerProcedure(SpSuppFournisseur, QStringLiteral("SpSuppFournisseur"), QStringLiteral("SUPP_FOURNISSEUR"));
    DsListeVille.SetDataSet(&QrListeVille);
    DsCodePostaux.SetDataSet(&QrCodePostaux);
    DsPays.SetDataSet(&QrPays);
    DsCatJur.SetDataSet(&QrCatJur);
    DsTypePaiement.SetDataSet(&QrTypePaiement);
}

// The datasets that Appliquer writes as one unit. A new satellite has to be added both here and in
// AnnulerFournisseur, or its changes would be neither written nor dropped with the others.
std::vector<TDataSet*> TMdFournisseur::DataSetsFournisseur()
{
    return {&TblFouAdr, &TblFouTel, &TblContactFou, &TblFournisseur};
}

int TMdFournisseur::NumeroFournisseur()
{
    return ExecuterProcedure(SpNumFour, {}).ParamByName(QStringLiteral("X")).AsInteger();
}

void TMdFournisseur::OuvrirFournisseurs(const TConditionsRecherche& Conditions)
{
    Conditions.Preparer(TblFournisseur, ModeleSQLFournisseur);
    TblFournisseur.Open();
    TblFournisseur.First();
}

// Runs as soon as a row is appended, before the card opens. The width of 7 is the declared size of
// FOU_CODE.
void TMdFournisseur::NouveauFournisseur(TDataSet& DataSet)
{
    Texte(DataSet, "FOU_CODE", StrFillEntier(NumeroFournisseur(), 7));
    for (const char* colonne : {"FOU_RAISOC", "COD_CIV", "FOU_ACTIVITE", "FOU_SITE_WEB", "DF_TYPE_PAIEMENT"})
        Texte(DataSet, colonne, QString());
}

// Needs the supplier row already in insert or edit state: the state decides between new and
// existing satellite rows, and the row supplies the code they are read by.
void TMdFournisseur::OuvrirFicheFournisseur()
{
    // Reopening reads these lists again, so that entries added since the last card are offered.
    for (TSQuery* liste : {&QrPays, &QrCatJur, &QrTypePaiement}) {
        liste->Close();
        liste->Open();
    }
    const QString code = TblFournisseur.FieldByName(FOU_CODE).AsString();
    const bool creation = TblFournisseur.State() == dsInsert;
    for (TSQuery* ligne : {&TblContactFou, &TblFouAdr, &TblFouTel}) {
        ligne->Close();
        ligne->ParamByName(FOU_CODE).SetAsString(code);
        ligne->Open();
    }
    // Both rows are left in insert or edit while the card is filled in, and EnregistrerFournisseur
    // posts them. Contacts are not touched here, since a supplier may have none or several.
    for (TSQuery* ligne : {&TblFouAdr, &TblFouTel}) {
        // A supplier read without its phone row (an older one) gets it now.
        if (creation || ligne->IsEmpty())
            ligne->Append();
        else
            ligne->Edit();
    }
}

// Ticking the box empties the whole address, country included. Unticking it only sets the flag
// back to "F": the erased texts are not restored here, nor is the default country.
void TMdFournisseur::AdresseInconnue(bool Inconnue)
{
    TblFouAdr.Edit();
    Texte(TblFouAdr, "ADR_INCONNUE", Inconnue ? QStringLiteral("T") : QStringLiteral("F"));
    if (Inconnue)
        for (const char* colonne : {"FOU_ADR1", "FOU_ADR2", "FOU_LIEU_DIT", "FOU_BP", "FOU_CP", "FOU_VILLE", "FOU_PAYS"})
            Texte(TblFouAdr, colonne, QString());
}

void TMdFournisseur::ControleSaisie()
{
    Obligatoire(TblFournisseur, "COD_CIV", Vue, "EdCatJur");
    Obligatoire(TblFournisseur, "FOU_RAISOC", Vue, "EdRaisoc");
    // An address declared unknown skips all the address checks, which fits the columns
    // AdresseInconnue has emptied.
    if (Valeur(TblFouAdr, "ADR_INCONNUE") != QStringLiteral("T")) {
        // Spaces alone count as empty. One of the three lines is enough: a place name in
        // FOU_LIEU_DIT passes with both address lines blank, while three lines of spaces are
        // refused.
        const auto vide = [this](const char* colonne) { return Valeur(TblFouAdr, colonne).trimmed().isEmpty(); };
        if (vide("FOU_ADR1") && vide("FOU_ADR2") && vide("FOU_LIEU_DIT"))
            RefuserSaisie(QStringLiteral("Le champ <B>ADRESSE</B> est obligatoire"), Vue, {}, QStringLiteral("EdAdresseLig1"));
        Obligatoire(TblFouAdr, "FOU_CP", Vue, "EdCodePostal");
        Obligatoire(TblFouAdr, "FOU_VILLE", Vue, "EdVille");
    }
    ControlerTelephones(TblFouTel,
        {{"FOU_PREF_TEL", "FOU_TEL_FIXE", TGenreTelephone::Fixe, "EdPrefTel", "EdTelFixe"},
            {"FOU_PREF_FAX", "FOU_FAX", TGenreTelephone::Fax, "EdPrefFax", "EdFax"},
            {"FOU_PREF_PORT", "FOU_PORT", TGenreTelephone::Portable, "EdPrefPort", "EdPort"}},
        TFormeNumero::SansZero, Vue);
    Obligatoire(TblFournisseur, "DF_TYPE_PAIEMENT", Vue, "EdModePaiement");
}

// Runs before a contact is posted, so that it is checked when its own window is validated and also
// when the card's save posts a contact still in edit.
void TMdFournisseur::ControlerContact(TDataSet& DataSet)
{
    const TField& civilite = DataSet.FieldByName(QStringLiteral("FOU_CIVILITE"));
    if (civilite.IsNull() || civilite.AsInteger() == -1)
        RefuserSaisie(QStringLiteral("La <B>civilité</B> est obligatoire"), VueSaisie, {}, QStringLiteral("RgCivilite"));
    Obligatoire(DataSet, "FOU_INTERLOCUTEUR", VueSaisie, "EdInterlocuteur");
    const QString mail = Valeur(DataSet, "FOU_MAIL");
    if (!mail.isEmpty() && !EmailValide(mail))
        RefuserSaisie(QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"), VueSaisie, {},
            QStringLiteral("EdMail"));
    const QString prefTel = Valeur(DataSet, "FOU_PREF_TEL");
    const QString prefPort = Valeur(DataSet, "FOU_PREF_PORT");
    // Both prefixes are checked before any number, although ControlerTelephones looks at them
    // again. A wrong mobile prefix is thus reported ahead of a wrong landline number.
    RefuserSi(ErreurPrefixeTelephone(prefTel), VueSaisie, {}, QStringLiteral("EdPrefTel"));
    RefuserSi(ErreurPrefixeTelephone(prefPort), VueSaisie, {}, QStringLiteral("EdPrefPort"));
    ControlerTelephones(DataSet,
        {{"FOU_PREF_TEL", "FOU_TEL", TGenreTelephone::Fixe, "EdPrefTel", "EdTel"},
            {"FOU_PREF_PORT", "FOU_PORT", TGenreTelephone::Portable, "EdPrefPort", "EdPort"}},
        TFormeNumero::AvecZero, VueSaisie);
    // The address is optional otherwise; only a contact marked to receive purchase orders must
    // have one.
    if (Valeur(DataSet, "ENVOI_BDC") == QStringLiteral("T") && mail.isEmpty())
        RefuserSaisie(QStringLiteral("Si vous cochez la case \"destinataire bon de commande par mail\", vous devez saisir une adresse e-mail pour ce "
                                     "contact"),
            VueSaisie, {}, QStringLiteral("EdMail"));
}

void TMdFournisseur::EnregistrerFournisseur()
{
    // A save whose write failed is tried again from the supplier row left in browse.
    if (TblFournisseur.State() == dsBrowse)
        TblFournisseur.Edit();
    // The checks come before the first post, because posting the supplier row writes at once.
    ControleSaisie();
    // A contact left in edit by its window's Annuler keeps its recipient box: it is written too.
    for (TSQuery* ligne : {&TblFouAdr, &TblFouTel, &TblContactFou})
        if (EnSaisie(*ligne))
            ligne->Post();
    // AfterPost applies this row and the satellites posted above in the same call.
    TblFournisseur.Post();
    // The postcode and town shown in the list come from FOU_ADR, not from the row just posted, so
    // it has to be read again to show a changed address.
    Refreshe(TblFournisseur, {FOU_CODE});
}

void TMdFournisseur::AnnulerFournisseur()
{
    Annuler({&TblFournisseur, &TblFouAdr, &TblFouTel, &TblContactFou});
}

void TMdFournisseur::Appliquer()
{
    ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, DataSetsFournisseur());
}

// Selects the rows by code first, since a deletion starts from the list, where the satellites may
// be closed or hold another supplier. Each deletion shortens the set until it is empty: three
// contacts take three passes, and none takes no pass.
void TMdFournisseur::SupprimerLignes(TSQuery& Requete, const QString& Code)
{
    Requete.Close();
    Requete.ParamByName(FOU_CODE).SetAsString(Code);
    Requete.Open();
    while (!Requete.IsEmpty())
        Requete.Delete();
}

// Refuses a supplier still in use, then deletes its satellite rows. Abort raises an exception that
// stops the deletion of the supplier, and both checks come before the first satellite row is
// removed, so a refusal leaves them all in place.
void TMdFournisseur::ControlerSuppression(TDataSet& DataSet)
{
    const QString code = DataSet.FieldByName(FOU_CODE).AsString();
    QrRechFou.Close();
    QrRechFou.ParamByName(FOU_CODE).SetAsString(code);
    QrRechFou.Open();
    if (QrRechFou.FieldByName(QStringLiteral("COUNT")).AsInteger() > 0) {
        MessageDlgErreur(QStringLiteral("Ce fournisseur est utilisé dans le livre des achats, <B>Suppression Impossible</B>"));
        Abort();
    }
    // Schedules, bank commissions, articles, supplier orders and accounting lines name it too.
    if (ExecuterProcedure(SpSuppFournisseur, {{"FOU_CODE", code}}).ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F")) {
        MessageDlgErreur(QStringLiteral("Ce fournisseur est utilisé dans l'application, <B>Suppression Impossible</B>"));
        Abort();
    }
    // These deletions are written together with that of the supplier row, when AfterDelete calls
    // Appliquer.
    for (TSQuery* ligne : {&TblContactFou, &TblFouAdr, &TblFouTel})
        SupprimerLignes(*ligne, code);
}
