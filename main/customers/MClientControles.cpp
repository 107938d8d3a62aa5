// The checks of a customer's entry before its post, and those of the birth place.
#include "MClient.h"

#include "ClientOutils.h"
#include "DozValidation.h"
#include "Messages.h"
#include "NumeroTelephone.h"
#include "UClasses.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"

namespace {

// A refusal names one of these pages together with a control on it, so both texts must match the
// names the view knows.
const QString AdvGeneral = QStringLiteral("AdvGeneral");
const QString AdvComplements = QStringLiteral("AdvComplements");
const QString AdvCliSAP = QStringLiteral("AdvCliSAP");
const QString SecondeLigneDoublon = QStringLiteral("Confirmez-vous la création de ce client ?");

// Reads a field as text even when there is no current row: a closed dataset, or an empty one that
// is only being browsed, gives an empty text. An empty dataset in insert state is still read,
// because the row being entered already has values.
QString Valeur(const TDataSet& DataSet, const QString& Champ)
{
    if (!DataSet.Active() || (DataSet.IsEmpty() && DataSet.State() == dsBrowse))
        return {};
    return DataSet.FieldByName(Champ).AsString();
}

// True only while a row is being changed or entered; ControlerSAP uses it to leave an untouched
// card alone.
bool Edite(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

// Tests one required field and, when it is missing, refuses the entry with the page and control to
// return to. The field is read directly, without Valeur's guard for a closed or empty dataset, and
// RefuserSaisie gets no text of its own.
void Obligatoire(TDataSet& DataSet, const QString& Champ, TVueSaisieClient* Vue, const QString& Page, const QString& Controle)
{
    if (ErreurChampAlphaNonRenseigne(DataSet.FieldByName(Champ)))
        RefuserSaisie({}, Vue, Page, Controle);
}

// The identity texts share one message, but for the field it names.
QString MessageNom(const QString& Debut)
{
    // Debut is the subject of the sentence, so it must be singular and carry its article: "Le
    // prénom" gives "Le prénom ne doit pas comporter de chiffres...".
    return Debut
        + QStringLiteral(" ne doit pas comporter de chiffres, ni de caractères spéciaux à l\u2019exception de l'apostrophe ('), du tiret (-) "
                         "et de l\u2019espace ( ). Il ne doit ni commencer ni finir par un caractère spécial. Veuillez vérifier votre saisie");
}

} // namespace

// Runs the checks one after the other, from the required fields to the duplicates. It is more than
// a test: CompleterAdresses and ControlerSAP also write derived values into their datasets, so it
// has to run before those rows are posted.
void TMdClient::VerifierSaisieClient()
{
    Obligatoire(TblClient, QStringLiteral("COD_CIV"), Vue, AdvGeneral, QStringLiteral("EdCatJur"));
    Obligatoire(TblClient, QStringLiteral("CLI_RAISOC"), Vue, AdvGeneral, QStringLiteral("EdRaisoc"));
    RefuserSi(ErreurSIRET(Valeur(TblClient, QStringLiteral("SIRET"))), Vue, AdvGeneral, QStringLiteral("EdSIRET"));
    RefuserSi(ErreurNumTVAIntra(Valeur(TblClient, QStringLiteral("NUM_TVA_INTRA"))), Vue, AdvGeneral, QStringLiteral("EdNumTvaIntra"));
    ControlerTelephones();
    CompleterAdresses();
    ControlerSAP();
    // The duplicate questions come last, so the user is asked to confirm only an entry that has
    // passed the other checks. An existing customer being changed is not asked again.
    if (TblClient.State() == dsInsert)
        AvertirDoublons();
}

// Checks the three numbers through one table of columns and controls; another number needs only
// another row here. If TblCliTel is closed, Valeur hands empty texts to the checks.
void TMdClient::ControlerTelephones()
{
    struct Ligne {
        const char* prefixe;
        const char* numero;
        TGenreTelephone genre;
        const char* editPrefixe;
        const char* editNumero;
    };
    const Ligne lignes[] = {{"CLI_PREF_TEL", "CLI_TEL_FIXE", TGenreTelephone::Fixe, "EdCliPRefTel", "EdCliTel"},
        {"CLI_PREF_FAX", "CLI_FAX", TGenreTelephone::Fax, "EdCliPRefFax", "EdCliFax"},
        {"CLI_PREF_PORT", "CLI_PORT", TGenreTelephone::Portable, "EdPrefPort", "EdCliPort"}};
    for (const Ligne& l : lignes) {
        // The prefix is kept because it serves twice: it is checked by itself first, then passed
        // along with the number, which is judged according to its prefix and its kind.
        const QString prefixe = Valeur(TblCliTel, QString::fromLatin1(l.prefixe));
        RefuserSi(ErreurPrefixeTelephone(prefixe), Vue, AdvComplements, QString::fromLatin1(l.editPrefixe));
        RefuserSi(ErreurNumeroTelephone(prefixe, Valeur(TblCliTel, QString::fromLatin1(l.numero)), l.genre), Vue, AdvComplements,
            QString::fromLatin1(l.editNumero));
    }
}

// Marks an address as unknown and blanks its lines, postcode and town. Suffixe completes the
// address column names only: with "_FACT", CLI_ADR1 becomes CLI_ADR1_FACT, while ADR_INCONNUE and
// ADR_FORCEE keep their names. The country is left as it is.
void TMdClient::AdresseInconnue(TSQuery& Adresse, const QString& Suffixe)
{
    if (!Adresse.Active())
        return;
    Adresse.Edit();
    Adresse.FieldByName(QStringLiteral("ADR_INCONNUE")).SetAsString(QStringLiteral("T"));
    for (const char* colonne : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE"})
        Adresse.FieldByName(QString::fromLatin1(colonne) + Suffixe).SetAsString(QString());
    Adresse.FieldByName(QStringLiteral("ADR_FORCEE")).SetAsString(QStringLiteral("F"));
}

// Copies the head office's address into another one, country included. The source columns have no
// suffix and the target ones take Suffixe, so CLI_CP goes to CLI_CP_FACT for the invoice address.
// Nothing happens unless both datasets are open, and the ADR_INCONNUE flag is not part of the
// copy.
void TMdClient::SuivreSiege(TSQuery& Adresse, const QString& Suffixe)
{
    if (!Adresse.Active() || !TblCliAdrSiege.Active())
        return;
    Adresse.Edit();
    for (const char* colonne : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"})
        Adresse.FieldByName(QString::fromLatin1(colonne) + Suffixe).SetValue(TblCliAdrSiege.FieldByName(QString::fromLatin1(colonne)).Value());
}

// Requires a postcode, a town and at least one of the two address lines or the locality. Controles
// must hold three names in this order: address line, postcode, town; they are read by position
// with no test of the list's length.
void TMdClient::ControlerAdresse(TSQuery& Adresse, const QString& Suffixe, const QString& Page, const QStringList& Controles)
{
    // Spaces alone count as empty, so a line holding only blanks does not satisfy the rule below.
    const auto vide = [&](const char* colonne) { return Valeur(Adresse, QString::fromLatin1(colonne) + Suffixe).trimmed().isEmpty(); };
    if (vide("CLI_ADR1") && vide("CLI_ADR2") && vide("CLI_LIEU_DIT"))
        RefuserSaisie(QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie"), Vue,
            Page, Controles[0]);
    Obligatoire(Adresse, QStringLiteral("CLI_CP") + Suffixe, Vue, Page, Controles[1]);
    Obligatoire(Adresse, QStringLiteral("CLI_VILLE") + Suffixe, Vue, Page, Controles[2]);
}

// Settles the invoice and delivery addresses according to their choice in the customer's row: 1
// means an address of its own, which is checked, and any other value makes it follow the head
// office. A choice of 0 with an unknown head office goes through both AdresseInconnue and then
// SuivreSiege.
void TMdClient::CompleterAdresses()
{
    const int adresseFact = TblClient.FieldByName(QStringLiteral("CLI_ADR_FACT")).AsInteger();
    const int adresseLiv = TblClient.FieldByName(QStringLiteral("CLI_ADR_F")).AsInteger();
    // Anything but "F" counts as unknown, including the empty text Valeur gives when the dataset
    // is closed. The head office is therefore checked only when its flag is exactly "F".
    if (Valeur(TblCliAdrSiege, QStringLiteral("ADR_INCONNUE")) != QStringLiteral("F")) {
        if (adresseFact == 0)
            AdresseInconnue(TblCliAdrFact, QStringLiteral("_FACT"));
        if (adresseLiv == 0)
            AdresseInconnue(TblCliAdr, QString());
    } else {
        ControlerAdresse(
            TblCliAdrSiege, QString(), AdvGeneral, {QStringLiteral("EdAdresseLig1"), QStringLiteral("EdCodePostal"), QStringLiteral("EdVille")});
    }
    if (adresseFact == 1) {
        // An address of its own may also be declared unknown, and then its lines are not required.
        // Here an empty flag skips the check too.
        if (Valeur(TblCliAdrFact, QStringLiteral("ADR_INCONNUE")) == QStringLiteral("F"))
            ControlerAdresse(TblCliAdrFact, QStringLiteral("_FACT"), QStringLiteral("AdvAdresseFact"),
                {QStringLiteral("EdCliAdrFact1"), QStringLiteral("EdCPFact"), QStringLiteral("EdVilleFact")});
    } else {
        SuivreSiege(TblCliAdrFact, QStringLiteral("_FACT"));
    }
    if (adresseLiv == 1) {
        if (Valeur(TblCliAdr, QStringLiteral("ADR_INCONNUE")) == QStringLiteral("F"))
            ControlerAdresse(TblCliAdr, QString(), QStringLiteral("AdvAdrLivraison"),
                {QStringLiteral("EdCliAdrLiv1"), QStringLiteral("EdCPLiv"), QStringLiteral("EdVilleLiv")});
    } else {
        SuivreSiege(TblCliAdr, QString());
    }
}

// Checks the personal-services card field by field and writes two values back: the civility code
// and the commune code. A card that is not being edited, or whose ACTIF is not "T", is neither
// checked nor changed.
void TMdClient::ControlerSAP()
{
    if (!Edite(TblcliSAP) || Valeur(TblcliSAP, QStringLiteral("ACTIF")) != QStringLiteral("T"))
        return;
    // The explicit reference type matters: with a plain deduced type the lambda would return a
    // TField by value, and the writes below need the dataset's own field.
    const auto champ = [this](const char* nom) -> TField& { return TblcliSAP.FieldByName(QString::fromLatin1(nom)); };
    const auto refuser
        = [this](const QString& message, const char* controle) { RefuserSaisie(message, Vue, AdvCliSAP, QString::fromLatin1(controle)); };
    const auto obligatoire = [this](const char* nom, const char* controle) {
        Obligatoire(TblcliSAP, QString::fromLatin1(nom), Vue, AdvCliSAP, QString::fromLatin1(controle));
    };

    // The card's radio group decides; without the card, the civility already stored.
    const int stockee = champ("CIVILITE").AsInteger();
    // Turns the stored code into the radio group's index: 2 gives 0, 1 gives 1, and anything else
    // gives -1, which is refused as missing.
    const int civilite = Vue ? Vue->CiviliteSAP() : stockee == 2 ? 0 : stockee == 1 ? 1 : -1;
    if (civilite < 0)
        refuser(QStringLiteral("Le champ civilité est obligatoire"), "CbxCivilite");
    // The reverse mapping: index 1 is stored as 1 and index 0 as 2. Without a view, a stored 2
    // becomes 0 above and is written back as 2, so the value survives the round trip.
    champ("CIVILITE").SetAsInteger(civilite == 1 ? 1 : 2);

    // Presence is tested before form for each identity text, so an empty field is refused as
    // missing and not for its characters.
    obligatoire("NOMNAISSANCE", "EdSAPNomNiass");
    if (!VerifNomSAP(champ("NOMNAISSANCE").AsString()))
        refuser(MessageNom(QStringLiteral("Le nom de naissance")), "EdSAPNomNiass");
    obligatoire("NOMUSAGE", "EdSAPNomUsage");
    if (!VerifNomSAP(champ("NOMUSAGE").AsString()))
        refuser(MessageNom(QStringLiteral("Le nom d'usage")), "EdSAPNomUsage");
    obligatoire("PRENOMS", "EdSAPPrenoms");
    if (!VerifPrenomSAP(champ("PRENOMS").AsString()))
        refuser(MessageNom(QStringLiteral("Le prénom")), "EdSAPPrenoms");
    if (champ("DATENAISSANCE").IsNull() || !champ("DATENAISSANCE").AsDateTime().isValid())
        refuser(QStringLiteral("La date de naissance de votre client est obligatoire"), "EdSAPDateNaiss");
    // What is required is the country's code, which ValiderPaysNaissance fills from the name
    // typed, so a name that was never resolved is refused here.
    obligatoire("CODEPAYSNAISSANCE", "EdSAPPaysNaiss");
    obligatoire("TELEPHONEPORTABLE", "EdSAPTelPort");
    if (!VerifNumTelSAP(champ("TELEPHONEPORTABLE").AsString()))
        refuser(QStringLiteral(
                    "Le numéro de téléphone doit être composé de 10 chiffres (ou de 12 chiffres si le premier caractère est un +), sans espace. "
                    "Il doit commencer par 06, 07 ou +33. Veuillez vérifier votre saisie"),
            "EdSAPTelPort");
    obligatoire("ADRESSEMAIL", "EdSAPMail");
    if (!VerifMailSAP(champ("ADRESSEMAIL").AsString()))
        refuser(QStringLiteral("L'adresse mail saisie est invalide Veuillez vérifier votre saisie"), "EdSAPMail");

    const QString numero = champ("NUMEROVOIE").AsString();
    const bool sansNumero = numero.trimmed().isEmpty();
    // Only these four whole texts are refused; a number that merely contains zeros, such as 10 or
    // 100, passes.
    if (QStringList{QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("0000")}.contains(numero))
        refuser(QStringLiteral("Le numéro de la voie ne peut-être égal à \"0\", \"00\", \"000\" ou \"0000\". Veuillez vérifier votre saisie"),
            "EdSAPNumVoie");
    // The three rules on the street build on each other. A letter needs a number, a number needs a
    // street name, and without a street name a locality or a complement must be given. So number
    // 12 with only a locality is refused, while the same locality without a number passes.
    if (!champ("LETTREVOIE").AsString().trimmed().isEmpty() && sansNumero)
        refuser(QStringLiteral("Le numéro de la voie est obligatoire lorsque la lettre voie est renseignée, veuillez vérifier votre saisie"),
            "EdSAPNumVoie");
    const bool sansVoie = champ("LIBELLEVOIE").AsString().trimmed().isEmpty();
    if (!sansNumero && sansVoie)
        refuser(QStringLiteral("Le libellé de la voie est obligatoire lorsque le numéro de la voie est renseigné. Veuillez vérifier votre saisie"),
            "EdSAPLibelleVoie");
    if (sansVoie && champ("LIEUDIT").AsString().trimmed().isEmpty() && champ("COMPLEMENT").AsString().trimmed().isEmpty())
        refuser(QStringLiteral("Vous devez renseigner soit le libellé de la voie, le lieu-dit ou le complément. Veuillez vérifier votre saisie"),
            "EdSAPLibelleVoie");
    obligatoire("CODEPOSTAL", "EdSAPCP");
    obligatoire("LIBELLECOMMUNE", "EdSAPCommune");

    // The query is closed before its parameters change, so that Open reads again with the postcode
    // and town of this card.
    QrRechCP2.Close();
    QrRechCP2.ParamByName(QStringLiteral("CODE_POSTAL")).SetAsString(champ("CODEPOSTAL").AsString());
    QrRechCP2.ParamByName(QStringLiteral("VILLE")).SetAsString(champ("LIBELLECOMMUNE").AsString());
    QrRechCP2.Open();
    if (QrRechCP2.IsEmpty())
        refuser(
            QStringLiteral("Aucune référence à la commune saisie trouvée dans le référentiel Ombrix, envoyer un mail à ") + MailSupport(), "EdSAPCP");
    // Several rows may match the pair; the first one gives the code. CODECOMMUNE is rewritten at
    // each check, so it follows a corrected postcode or town.
    QrRechCP2.First();
    champ("CODECOMMUNE").SetAsString(QrRechCP2.FieldByName(QStringLiteral("CODE_INSEE")).AsString());
}

// Reopens a counting query with new parameters and returns its NB column. Each pair is a parameter
// name with its value, and the names must exist in the query given.
int TMdClient::Compter(TSQuery& Requete, const std::vector<std::pair<QString, QVariant>>& Valeurs)
{
    Requete.Close();
    for (const auto& [nom, valeur] : Valeurs)
        Requete.ParamByName(nom).SetValue(valeur);
    Requete.Open();
    return Requete.FieldByName(QStringLiteral("NB")).AsInteger();
}

// True when the entry may go on: either nothing matches, and no question is asked, or the user
// accepts the duplicate.
bool TMdClient::ConfirmerDoublon(TSQuery& Requete, const std::vector<std::pair<QString, QVariant>>& Valeurs, const QString& Message)
{
    return Compter(Requete, Valeurs) == 0 || MessageDlgInfoAsk(Message, SecondeLigneDoublon);
}

// Asks about a customer of the same name, then about each telephone number already in use: four
// questions at most. Duplicates are allowed if confirmed; a "no" refuses the entry and points to
// the field concerned, with no further message since the question has already explained it.
void TMdClient::AvertirDoublons()
{
    const QString code = TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    if (!ConfirmerDoublon(QrRechHomo,
            {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_RAISOC"), TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString()}},
            QStringLiteral("Un client avec une raison sociale identique existe déjà")))
        RefuserSaisie({}, Vue, AdvGeneral, QStringLiteral("EdRaisoc"));
    const QString memeNumero = QStringLiteral("Un client avec un numéro de téléphone identique existe déjà");
    const std::tuple<TSQuery*, const char*, const char*> numeros[]
        = {{&QrRechTelIdent, "CLI_TEL_FIXE", "EdCliTel"}, {&QrRechFaxIdent, "CLI_FAX", "EdCliFax"}, {&QrRechPortIdent, "CLI_PORT", "EdCliPort"}};
    for (const auto& [requete, colonne, controle] : numeros) {
        const QString numero = Valeur(TblCliTel, QString::fromLatin1(colonne));
        // A number left blank is not a duplicate of other blank ones, so it is not looked up.
        if (numero.trimmed().isEmpty())
            continue;
        if (!ConfirmerDoublon(*requete, {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("NUMERO"), numero}}, memeNumero))
            RefuserSaisie({}, Vue, AdvComplements, QString::fromLatin1(controle));
    }
}

// False only when the name matches exactly one country whose SAISIE_COMMUNE is "T". A blank,
// unknown or ambiguous name therefore gives true. It reopens QrRechPaysInsee, the query
// ValiderPaysNaissance also uses, so a row read there earlier must not be relied on after this
// call.
bool TMdClient::PaysSansSaisieCommune(const QString& Pays)
{
    if (Pays.trimmed().isEmpty())
        return true;
    QrRechPaysInsee.Close();
    QrRechPaysInsee.ParamByName(QStringLiteral("LIB_COG")).SetAsString(Pays);
    QrRechPaysInsee.Open();
    return QrRechPaysInsee.RecordCount() != 1 || QrRechPaysInsee.FieldByName(QStringLiteral("SAISIE_COMMUNE")).AsString() != QStringLiteral("T");
}

// Resolves the typed country name to its INSEE code and opens or closes the entry of the commune
// of birth accordingly. Exactly one row must match before anything is written to the card.
void TMdClient::ValiderPaysNaissance(TField& Champ)
{
    const QString pays = Champ.AsString();
    if (pays.isEmpty())
        return;
    QrRechPaysInsee.Close();
    QrRechPaysInsee.ParamByName(QStringLiteral("LIB_COG")).SetAsString(pays);
    QrRechPaysInsee.Open();
    if (QrRechPaysInsee.IsEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Le pays saisi n'existe pas dans le référentiel INSEE, veuillez vérifier votre saisie ou cliquer sur le bouton aide"));
        // An unknown name is wiped and the method simply ends, whereas an ambiguous one is kept
        // for the user to refine and the entry is refused.
        Champ.Clear();
        return;
    }
    if (QrRechPaysInsee.RecordCount() > 1) {
        MessageDlgErreur(QStringLiteral("Plusieurs pays suite à votre saisie ont été trouvés, veuillez affiner votre saisie"));
        // No return follows, so the code below counts on the refusal leaving the method; otherwise
        // the first of several countries would be taken.
        RefuserSaisie({}, Vue, AdvCliSAP, QStringLiteral("EdSAPPaysNaiss"));
    }
    TDataSet& sap = Champ.DataSet();
    sap.FieldByName(QStringLiteral("CODEPAYSNAISSANCE")).SetAsString(QrRechPaysInsee.FieldByName(QStringLiteral("COG")).AsString());
    // A country without communes must not keep the commune chosen under a previous one, so both
    // its code and its name are emptied, even when there is no view.
    if (QrRechPaysInsee.FieldByName(QStringLiteral("SAISIE_COMMUNE")).AsString() != QStringLiteral("T")) {
        if (Vue)
            Vue->ActiverCommuneNaissance(false);
        sap.FieldByName(QStringLiteral("CODECOMMUNENAISSANCE")).SetAsString(QString());
        sap.FieldByName(QStringLiteral("LIBELLECOMMUNENAISSANCE")).SetAsString(QString());
    } else if (Vue) {
        Vue->ActiverCommuneNaissance(true);
        Vue->MontrerControle(AdvCliSAP, QStringLiteral("EdSAPCommuneNaiss"));
    }
}

// Resolves the typed commune name to its code and department. A name is looked up only while
// CODECOMMUNENAISSANCE is empty, so whoever changes the name must empty the code for the new one
// to be resolved.
void TMdClient::ValiderCommuneNaissance(TField& Champ)
{
    TDataSet& sap = Champ.DataSet();
    if (Champ.AsString().trimmed().isEmpty() || !sap.FieldByName(QStringLiteral("CODECOMMUNENAISSANCE")).AsString().trimmed().isEmpty())
        return;
    QrRechCommuneINSEE.Close();
    QrRechCommuneINSEE.ParamByName(QStringLiteral("LIBELLE_COMMUNE")).SetAsString(Champ.AsString());
    QrRechCommuneINSEE.Open();
    if (QrRechCommuneINSEE.IsEmpty()) {
        MessageDlgErreur(
            QStringLiteral("La commune saisie n'existe pas dans le référentiel INSEE, veuillez vérifier votre saisie ou cliquer sur le bouton aide"));
        Champ.Clear();
        RefuserSaisie({}, Vue, AdvCliSAP, QStringLiteral("EdSAPCommuneNaiss"));
    }
    // Several communes can bear one name; taking the first row would record an arbitrary place of
    // birth.
    if (QrRechCommuneINSEE.RecordCount() > 1)
        RefuserSaisie(QStringLiteral("Plusieurs commune suite à votre saisie ont été trouvées, veuillez affiner votre saisie"), Vue, AdvCliSAP,
            QStringLiteral("EdSAPCommuneNaiss"));
    // Code and department come from the same row, so they agree with each other.
    sap.FieldByName(QStringLiteral("CODECOMMUNENAISSANCE")).SetAsString(QrRechCommuneINSEE.FieldByName(QStringLiteral("CODE_COMMUNE")).AsString());
    sap.FieldByName(QStringLiteral("DEPARTEMENTNAISSANCE"))
        .SetAsString(QrRechCommuneINSEE.FieldByName(QStringLiteral("CODE_DEPARTEMENT")).AsString());
}
