// The checks of the settings, run when the company record is posted: the first refusal shows its
// message, turns the window to the page of the faulty entry, focuses the control and ends the post.
#include "MParametrage.h"

#include "ActiviteEntreprise.h"
#include "CodeActivite.h"
#include "CotisationsActivite.h"
#include "DeclarationModule.h"
#include "Lea.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "ReglesEntreprise.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "VueParametrage.h"

#include <cmath>

using donnees::Champ;

namespace {

// Stands for "no colour chosen". ControlerCouleurs also falls back on it when no window is open,
// so a personal colour is then refused.
constexpr TColor AucuneCouleur = 0x1FFFFFFF;

// A column of an open dataset; empty while the dataset is closed.
QString Texte(const TDataSet& ds, const char* colonne)
{
    // The helpers below build on this: on a closed dataset a flag reads as unticked and a column
    // as blank, with no exception for the caller to handle.
    return ds.Active() ? ds.FieldByName(QLatin1String(colonne)).AsString() : QString();
}
bool Vrai(const TDataSet& ds, const char* colonne)
{
    // Only the exact text "T" counts as ticked; null, "F" or any other value is unticked.
    return Texte(ds, colonne) == QLatin1String("T");
}
bool Blanc(const TDataSet& ds, const char* colonne)
{
    // A value made of spaces alone is treated as missing, unlike the plain isEmpty tests of
    // ControlerCAPE.
    return Texte(ds, colonne).trimmed().isEmpty();
}
// A date of the settings is missing when it is null or not after day 0 of the old date arithmetic.
bool DateVide(const TDataSet& ds, const char* colonne)
{
    if (!ds.Active())
        return true;
    const QDateTime d = Champ(ds, colonne).AsDateTime();
    // The bound itself is missing too: 30 December 1899, the zero of that arithmetic, is refused,
    // while 31 December 1899 passes.
    return !d.isValid() || d.date() <= QDate(1899, 12, 30);
}

// Makes a row writable without disturbing an entry in progress: a row being inserted stays an
// insert, and a row already in edit keeps its pending values. Checks can therefore call it one
// after the other on the same dataset.
void Editer(TDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}

// Page names passed on to the window by Refuser; they have to match the names it knows, as nothing
// here verifies them.
const QString PageCoord = QStringLiteral("AdvCoord");
const QString PageImmat = QStringLiteral("AdvImmatriculation");
const QString PageActivite = QStringLiteral("AdvActivite");

} // namespace

// Ends the post by exception and never returns. The checks depend on that: the code after a
// refusal assumes that the tested value is good, with no else branch.
void TMdParametrage::Refuser(const QString& Page, const QString& Controle, const QString& Message)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    // With no window open the focus step is skipped, but the refusal still stands because Abort
    // follows in every case.
    if (Vue != nullptr && !Controle.isEmpty())
        Vue->MontrerControle(Page, Controle);
    Abort();
}

bool TMdParametrage::Coche(const char* Controle) const
{
    // With no window a box reads as unticked. An activity "A" or "T" is then refused by
    // ControlerActivite, since none of its detail boxes can be seen as ticked.
    return Vue != nullptr && Vue->Coche(QLatin1String(Controle));
}

int TMdParametrage::Choix(const char* Controle) const
{
    // -1 is the answer when no window is open; callers that need a choice test for a negative
    // value.
    return Vue != nullptr ? Vue->Choix(QLatin1String(Controle)) : -1;
}

// Runs the checks in a fixed order and stops at the first refusal, which leaves by exception.
// Values that earlier checks have already written or posted in the datasets are not undone here,
// so each check must bear being run again on its own results at the next attempt.
void TMdParametrage::TblEntrepriseBeforePost(TDataSet&)
{
    // A previous attempt may have agreed to a reset and then been refused by a later check; its
    // answer must not carry over to this one.
    ReinitCA.clear();
    ControlerCoordonnees();
    ControlerImmatriculation();
    ControlerActivite();
    ControlerTVA();
    ControlerAssurance();
    ControlerCodesClients();
    ControlerCouleurs();
    ControlerCAPE();
    ControlerServicesPersonne();
    ControlerMotDePasse();
    ControlerSauvegardeEtEdition();
    // Has to stay last: it moves the default VAT mark, which should happen only once no check can
    // refuse any more.
    FinaliserControles();
}

void TMdParametrage::ControlerCoordonnees()
{
    TSQuery& e = TblEntreprise;
    // Postcode and town can each be shown as an edit or as a list. The focus goes to the list when
    // the edit is hidden; with no window the edit's name is used.
    const auto visibleOuListe
        = [this](const char* edit, const char* liste) { return QLatin1String(Vue == nullptr || Vue->Visible(QLatin1String(edit)) ? edit : liste); };
    if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_RAISOC")))
        Refuser(PageCoord, QStringLiteral("EdRaisoc"));
    if (AdresseVide(Texte(e, "ENT_ADR1"), Texte(e, "ENT_ADR2"), Texte(e, "ENT_LIEU_DIT")))
        Refuser(PageCoord, QStringLiteral("EdEntAdr1"),
            QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie"));
    if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_CP")))
        Refuser(PageCoord, visibleOuListe("EdEntCP", "EdListCP"));
    if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_VILLE")))
        Refuser(PageCoord, visibleOuListe("EdEntVille", "EdListVille"));
    // The billing address is examined only when its flag is ticked, so leftovers in its columns do
    // not block a save once it is unticked.
    if (Vrai(e, "ENT_ADR_F")) {
        if (AdresseVide(Texte(e, "ENT_ADR_1_FACT"), Texte(e, "ENT_ADR_2_FACT"), Texte(e, "ENT_LIEU_DIT_FACT")))
            Refuser(PageCoord, QStringLiteral("EdEntAdr1Fact"),
                QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit de l'adresse de facturation, veuillez "
                               "vérifier votre saisie"));
        if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_ADR_CP_FACT")))
            Refuser(PageCoord, QStringLiteral("EdEntCPFact"));
        if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_ADR_VILLE_FACT")))
            Refuser(PageCoord, QStringLiteral("EdEntVilleFact"));
    }
    // This check hands back the control and the message instead of refusing by itself; the page is
    // added here. An empty result means nothing to refuse.
    if (const auto refus = ControleTelephones(e, false))
        Refuser(PageCoord, refus->Controle, refus->Message);
    const QString mail = Texte(e, "ENT_MAIL");
    // The e-mail is optional: only a filled one has its form verified.
    if (!mail.isEmpty() && !EmailValide(mail))
        Refuser(PageCoord, QStringLiteral("EdEntMail"),
            QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"));
    // The title comes from the window rather than from a bound column, and is stored as the text
    // of its number, for example 1 as "1". It is written after the last refusal of this page.
    Champ(e, "CIV_DIRIGEANT").SetAsString(QString::number(Choix("CbxCivilite")));
}

void TMdParametrage::ControlerImmatriculation()
{
    TSQuery& e = TblEntreprise;
    // While registration is pending, the SIRET, SIREN and NAF numbers are not examined at all. The
    // RCS, RM and trainer numbers further down are still required when their boxes are ticked.
    if (!Vrai(e, "EN_COURS_IMMAT_SIRET")) {
        const QString siret = Texte(e, "ENT_SIRET");
        if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_SIRET")))
            Refuser(PageImmat, QStringLiteral("EdSIRET"));
        if (const QString erreur = ErreurSIRET(siret); !erreur.isEmpty())
            Refuser(PageImmat, QStringLiteral("EdSIRET"), erreur);
        const QString siren = Texte(e, "ENT_SIREN");
        // The SIREN may stay empty. Its length is tested before its validity so that a number of 8
        // or 10 characters gets the more precise message.
        if (!siren.isEmpty() && siren.size() != 9)
            Refuser(PageImmat, QStringLiteral("EdSIREN"), QStringLiteral("Le numéro de SIREN doit faire 9 caractères"));
        if (!siren.isEmpty() && !SIRENValide(siren))
            Refuser(PageImmat, QStringLiteral("EdSIREN"), QStringLiteral("Le numéro de SIREN est incorrect, veuillez vérifier votre saisie."));
        if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_NAF")))
            Refuser(PageImmat, QStringLiteral("EdNAF"));
        const QString naf = Texte(e, "ENT_NAF");
        if (naf.size() != 5)
            Refuser(PageImmat, QStringLiteral("EdNAF"), QStringLiteral("Le code NAF doit faire 5 caractères"));
        const bool forcee = Vrai(e, "NAF_FORCER");
        // OldValue is the code as it stood before this edit. NAF_FORCER remembers that the user
        // has confirmed an unknown code, so a confirmed and unchanged code skips the lookup and
        // its question, while any new code goes through the lookup again.
        const bool change = naf != Champ(e, "ENT_NAF").OldValue().toString();
        if (!forcee || change) {
            // The query is closed first so that Open runs it again with the new code instead of
            // keeping the rows of the previous one.
            QrTestCodeNAF.Close();
            QrTestCodeNAF.ParamByName(QStringLiteral("Code")).SetAsString(naf);
            QrTestCodeNAF.Open();
            if (QrTestCodeNAF.IsEmpty()) {
                if (MessageDlgInfoAsk(QStringLiteral("Le code NAF saisi est inconnu du référentiel contenu dans Ombrix Zozuv-Oridurud TVA"),
                        QStringLiteral("Confirmez vous votre saisie ?"))) {
                    // Records the confirmation with the company, so that the next save of the same
                    // code asks nothing.
                    Champ(e, "NAF_FORCER").SetAsString(QStringLiteral("T"));
                } else {
                    // The earlier confirmation was given for another code, so it is withdrawn.
                    // This must come before Refuser, which does not return.
                    if (forcee)
                        Champ(e, "NAF_FORCER").SetAsString(QStringLiteral("F"));
                    Refuser(PageImmat, QStringLiteral("EdNAF"));
                }
            }
        }
    }
    // The three registrations follow one rule: a ticked box requires its number, and an unticked
    // one leaves the number unexamined.
    if (Vrai(e, "ENT_RCS") && Blanc(e, "NUM_RCS"))
        Refuser(PageImmat, QStringLiteral("EdNumRCS"),
            QStringLiteral("Le numéro d'immatriculation au registre du commerce et des sociétés (RCS) est obligatoire si vous cochez la case "
                           "\"Inscrit au Registre du commerce et des sociétés...\", veuillez vérifier votre saisie"));
    if (Vrai(e, "ENT_RM") && Blanc(e, "NUM_RM"))
        Refuser(PageImmat, QStringLiteral("EdNumRM"),
            QStringLiteral("Le numéro d'immatriculation au répertoire des métiers (RM) est obligatoire si vous cochez la case \"Inscrit au "
                           "répertoire des métiers...\", veuillez vérifier votre saisie"));
    if (Vrai(e, "ENT_FORMATEUR") && Blanc(e, "NUM_FORMATEUR"))
        Refuser(PageImmat, QStringLiteral("EdNumFormateur"),
            QStringLiteral(
                "Le numéro de déclaration d'activité est obligatoire si vous cochez la case \"Formateur\", veuillez vérifier votre saisie"));
    // This date is not entered separately: each save that passes this page aligns it with the
    // start of activity, even while registration is pending.
    Champ(e, "DATE_DEB_ACCRE").SetValue(Champ(e, "DT_DEBUT_ACT").Value());
}

void TMdParametrage::ControlerActivite()
{
    TSQuery& e = TblEntreprise;
    const QString caisse = Texte(e, "ENT_CAISSE");
    if (ErreurChampAlphaNonRenseigne(Champ(e, "ENT_CAISSE")))
        Refuser(PageActivite, QStringLiteral("RGEntCaisse"), QStringLiteral("Vous devez renseigner votre activité"));
    // These details are read from the boxes of the window, not from the record, and serve both the
    // checks below and the computation of the activity code.
    const bool biensRSI = Coche("CbxRSIBiens");
    const bool servicesRSI = Coche("CbxRSIServ");
    const bool liberalRSI = Coche("CbxRSIAL");
    const bool biensCIPAV = Coche("CbxCIPAVBiens");
    const bool liberalCIPAV = Coche("CbxCIPAVAL");
    // Funds "A" and "T" need at least one box of the first group, and "C" at least one of the
    // second. Any other value passes without detail.
    if (caisse == QLatin1String("A") || caisse == QLatin1String("T")) {
        if (!biensRSI && !servicesRSI && !liberalRSI)
            Refuser(PageActivite, QStringLiteral("GBRSI"), QStringLiteral("Vous devez préciser le détail de votre activité"));
    } else if (caisse == QLatin1String("C")) {
        if (!biensCIPAV && !liberalCIPAV)
            Refuser(PageActivite, QStringLiteral("GBCIPAV"), QStringLiteral("Vous devez préciser le détail de votre activité"));
        // The question of the main activity arises only for the liberal box of this group; with
        // the goods box alone the column may stay empty.
        if (liberalCIPAV && ErreurChampAlphaNonRenseigne(Champ(e, "ENT_CIPAV_PRINC")))
            Refuser(PageActivite, QStringLiteral("RGCIPAVActivitePrinc"),
                QStringLiteral("Vous devez préciser s'il s'agit ou non de votre activité principale"));
    }
    // Folds the fund, the boxes and the two flags of the record into one code. It must be stored
    // before ControlerCoherenceCA, which reads ACTIVITE back from the record to know which kinds
    // of sale remain.
    const int code = CalculCodeActivite(
        caisse, biensRSI, servicesRSI, liberalRSI, biensCIPAV, liberalCIPAV, Coche("CbxEntDom"), Vrai(e, "PROF_REGLEMENTEE"), Vrai(e, "SSI"));
    // A negative result means that no code matches; the record then keeps the activity it had.
    if (code >= 0)
        Champ(e, "ACTIVITE").SetAsInteger(code);
    ControlerCoherenceCA();
    if (Vrai(e, "SSI")) {
        const int annee = Champ(e, "ANNEE_SSI").AsInteger();
        // An empty year reads as 0 and gets its own message. Otherwise 2017 is refused and 2018 is
        // the first year accepted.
        if (annee == 0)
            Refuser(PageActivite, QStringLiteral("EdAnneeRattachementSSI"),
                QStringLiteral("L'année de rattachement à la SSI est obligatoire, Veuillez vérifier votre saisie"));
        if (annee < 2018)
            Refuser(PageActivite, QStringLiteral("EdAnneeRattachementSSI"),
                QStringLiteral("L'année de rattachement à la SSI ne peut être antérieur à 2018, veuillez vérifier votre saisie"));
    }
    // Comes after the refusals of this page, so the rates are computed from an activity that has
    // been accepted. A database error here travels on and ends the post like a refusal.
    RecalculerTaux(ValeursCotisations(e));
}

// An activity of one kind only must not find the other kind in the initial turnover or in the
// invoices; the user may reset that turnover or go on knowingly.
void TMdParametrage::ControlerCoherenceCA()
{
    const int activite = Champ(TblEntreprise, "ACTIVITE").AsInteger();
    // The test has three outcomes: goods only, services only, or neither. In the last case no kind
    // of turnover can contradict the activity and the method leaves without a question.
    const bool biens = ActiviteBiensSeuls(activite);
    if (!biens && !ActiviteServicesSeuls(activite))
        return;
    // The search is for the kind that the activity excludes: a goods-only company is checked
    // against its initial services, and a services-only company against its initial goods.
    TSQuery& autreCA = biens ? QrRechServInitCA : QrRechBiensInitCA;
    const QString prefixe = QLatin1String(biens ? "SERV_%1" : "BIENS_%1");
    autreCA.Close();
    autreCA.Open();
    double somme = 0.0;
    // The column name is built with a two-digit month: for services, month 3 gives SERV_03 and
    // month 12 gives SERV_12. The temporary Latin-1 text lives until the end of the statement,
    // long enough for the read.
    for (int mois = 1; mois <= 12; ++mois)
        somme += Champ(autreCA, prefixe.arg(mois, 2, 10, QLatin1Char('0')).toLatin1().constData()).AsFloat();
    const QString confirmer = QStringLiteral("Confirmez-vous votre saisie ?");
    // Rounding keeps a floating-point residue from raising the question: a sum of 0.004 becomes 0
    // and passes, while 0.01 asks.
    if (arrondi(somme, 2) > 0) {
        const QString question = biens
            ? QStringLiteral("Vous avez déclaré des prestations de services dans le CA initial, si vous cochez uniquement la vente de "
                             "marchandises, votre comptabilité sera incohérente")
            : QStringLiteral("Vous avez déclaré des ventes de marchandises dans le CA initial, si vous cochez uniquement la vente de "
                             "prestations de service, votre comptabilité sera incohérente");
        if (!MessageDlgInfoAsk(question, confirmer))
            Refuser(PageActivite, QStringLiteral("RGEntCaisse"));
        // Reset only once the whole save has been written: a later check may still refuse it.
        ReinitCA = QLatin1String(biens ? "S" : "B");
    }
    // Invoices are a separate source, so this second question may follow the first in the same
    // save. Accepting it changes nothing: only the initial turnover can be reset through ReinitCA,
    // the invoices stay as they are.
    if (ExecuterProcedure(biens ? SpRechServ : SpRechBiens, {}).ParamByName(QStringLiteral("RESULTAT")).AsString() != QLatin1String("T"))
        return;
    const QString question = biens
        ? QStringLiteral("Une ou plusieurs factures avec des prestations de services existent, si vous cochez uniquement la vente de "
                         "marchandises, votre comptabilité sera incohérente")
        : QStringLiteral("Une ou plusieurs factures avec des ventes de marchandises existent, si vous cochez uniquement la vente de "
                         "prestations de service, votre comptabilité sera incohérente");
    if (!MessageDlgInfoAsk(question, confirmer))
        Refuser(PageActivite, QStringLiteral("RGEntCaisse"));
}

void TMdParametrage::ControlerTVA()
{
    TSQuery& e = TblEntreprise;
    // A company not liable for VAT leaves here, and the stored GESTION_TVA keeps its value.
    if (!Vrai(e, "ASSUJETTI_TVA"))
        return;
    const QString page = QStringLiteral("AdvTVA");
    if (DateVide(e, "DATE_ASSUJETTI_TVA"))
        Refuser(page, QStringLiteral("EdDateAssujettiTVA"), QStringLiteral("Vous devez renseigner à laquelle vous devenez redevable de la TVA"));
    // Liability starts with a whole month: 1 April passes, 2 April is refused. The date is known
    // to be valid here because DateVide has just excluded a null one.
    if (Champ(e, "DATE_ASSUJETTI_TVA").AsDateTime().date().day() != 1)
        Refuser(page, QStringLiteral("EdDateAssujettiTVA"),
            QStringLiteral("La date de début à laquelle vous devenez redevable de la TVA doit être le 1er jour du mois"));
    const int gestion = Choix("RGApplicTVA");
    if (gestion < 0)
        Refuser(page, QStringLiteral("RGApplicTVA"), QStringLiteral("Vous devez sélectionner votre gestion de TVA (au débit ou à l'encaissement"));
    // The general parameters are left in edit, without a post. The later checks reach them through
    // Editer, which accepts a row already being edited.
    Editer(QrParamGene);
    Champ(QrParamGene, "GESTION_TVA").SetAsString(QLatin1String(gestion == 0 ? "D" : "E"));
}

void TMdParametrage::ControlerAssurance()
{
    TSQuery& e = TblEntreprise;
    if (!Vrai(e, "ENT_ASS_PRO"))
        return;
    const QString page = QStringLiteral("AdvAssurance");
    // Each line gives the column, the control to focus and the start of the message, to which a
    // common ending is added. The order of the lines decides which missing entry is reported
    // first.
    const std::tuple<const char*, const char*, const char*> lignes[] = {
        {"ENT_ASS_RAISOC", "EdAssRaisoc", "La raison sociale de l'assureur"},
        {"ENT_ASS_ADR", "EdAssAdresse", "L'adresse de l'assureur"},
        {"ENT_ASS_NUMCONTRAT", "EdAssNumContrat", "Le numéro du contrat d'assurance"},
        {"ENT_ASS_COUV", "EdAssCouvContrat", "La couverture géographique du contrat d'assurance"},
    };
    for (const auto& [colonne, controle, sujet] : lignes)
        if (Blanc(e, colonne))
            Refuser(page, QLatin1String(controle),
                QString::fromUtf8(sujet)
                    + QStringLiteral(" lorsque vous déclarez posséder une RC PRO est obligatoire, veuillez vérifier votre saisie"));
}

void TMdParametrage::ControlerCodesClients()
{
    TSQuery& g = QrParamGene;
    if (!g.Active())
        return;
    const QString page = QStringLiteral("AdvNumerotation");
    if (Vrai(g, "PREF_CLI") && Blanc(g, "PREF_CLI_VAL"))
        Refuser(page, QStringLiteral("EdPrefCodCli"),
            QStringLiteral("Si vous cochez la case \"Préfixer le code client\", vous devez saisir un préfixe, veuillez vérifier votre saisie"));
    // This tests the stored length, before the choice of the window is copied into it. An empty
    // column reads as 0 and is refused.
    if (Champ(g, "PREF_CLI_NB").AsInteger() < 5)
        Refuser(page, QStringLiteral("RgPrefCli"), QStringLiteral("Vous devez renseigner le nombre de caractères pour le code client"));
    const int choix = Choix("RgPrefCli");
    // Choices 0, 1 and 2 stand for codes of 5, 6 and 7 characters. With no choice the stored
    // length is kept.
    if (choix >= 0 && choix <= 2) {
        Editer(g);
        Champ(g, "PREF_CLI_NB").SetAsInteger(5 + choix);
        g.Post();
    }
    // Prefix and number must fit together in the length just stored. A prefix of 3 characters with
    // the number 120 takes 6: refused for a length of 5, accepted for 6. The test comes after the
    // write so that it applies to the new choice.
    const int longueur = int(Texte(g, "PREF_CLI_VAL").size() + QString::number(Champ(g, "NUM_DEP_CLI").AsInteger()).size());
    if (longueur > Champ(g, "PREF_CLI_NB").AsInteger())
        Refuser(page, QStringLiteral("RgPrefCli"),
            QStringLiteral("Les formats sélectionnés sont incorrects pour le préfixe client sont incorrects, veuillez vérifier votre saisie"));
}

void TMdParametrage::ControlerCouleurs()
{
    if (!QrParamGene.Active())
        return;
    // Each kind of document has its own identifier for the personal colour, from 5 to 11, so the
    // value must be compared line by line: 5 means personal for invoices but not for quotes.
    const std::tuple<const char*, int, const char*, const char*> couleurs[] = {
        {"ID_COULEUR_FACT", 5, "AdvSelColorFA", "factures"},
        {"ID_COULEUR_DEV", 6, "AdvSelColorDV", "devis"},
        {"ID_COULEUR_ACP", 7, "AdvSelColorAC", "acomptes"},
        {"ID_COULEUR_AAC", 8, "AdvSelColorAA", "avoirs acomptes"},
        {"ID_COULEUR_AAV", 9, "AdvSelColorAV", "avoirs sur factures"},
        {"ID_COULEUR_BDC", 10, "AdvSelColorBC", "bons de commandes"},
        {"ID_COULEUR_BDC_FOU", 11, "AdvSelColorCF", "bons de commandes fournisseurs"},
    };
    for (const auto& [colonne, perso, selecteur, documents] : couleurs) {
        if (Champ(QrParamGene, colonne).AsInteger() != perso)
            continue;
        // The colour itself is asked of the window's selector; the parameter row only tells that a
        // personal one is wanted.
        const TColor choisie = Vue != nullptr ? Vue->CouleurChoisie(QLatin1String(selecteur)) : AucuneCouleur;
        if (choisie == AucuneCouleur)
            Refuser(QStringLiteral("AdvLogo"), QLatin1String(selecteur),
                QStringLiteral(
                    "Si vous sélectionnez \"Perso.\" pour la couleur de vos %1, vous devez sélectionner une couleur via le bouton de sélection")
                    .arg(QLatin1String(documents)));
    }
}

void TMdParametrage::ControlerCAPE()
{
    TSQuery& c = QrCAPE;
    // A closed dataset reads as unticked, so this line also covers the case where the support
    // contract was not opened.
    if (!Vrai(c, "CAPE_UTIL"))
        return;
    const QString page = QStringLiteral("AdvCAPE");
    const auto visibleOuListe
        = [this](const char* edit, const char* liste) { return QLatin1String(Vue == nullptr || Vue->Visible(QLatin1String(edit)) ? edit : liste); };
    // Stored values as they are: a line of blanks counts as filled here.
    if (Texte(c, "CAPE_RAISOC").isEmpty())
        Refuser(page, QStringLiteral("EdCAPERaisoc"), QStringLiteral("La raison sociale de l'entreprise du Contrat d'Appui est obligatoire"));
    // One of the three address lines is enough; the refusal falls only when all are empty.
    if (Texte(c, "CAPE_ADR1").isEmpty() && Texte(c, "CAPE_ADR2").isEmpty() && Texte(c, "CAPE_LIEU_DIT").isEmpty())
        Refuser(page, QStringLiteral("EdCAPEAdr1"), QStringLiteral("L'adresse de l'entreprise du Contrat d'Appui est obligatoire"));
    if (Texte(c, "CAPE_CP").isEmpty())
        Refuser(
            page, visibleOuListe("EdCAPECP", "EdCAPEListeCP"), QStringLiteral("Le code postal de l'entreprise du Contrat d'Appui est obligatoire"));
    if (Texte(c, "CAPE_VILLE").isEmpty())
        Refuser(
            page, visibleOuListe("EdCAPEVille", "EdCAPEListeVille"), QStringLiteral("La commune de l'entreprise du Contrat d'Appui est obligatoire"));
    if (DateVide(c, "CAPE_DATE_DEBUT"))
        Refuser(page, QStringLiteral("EdCAPEDateDebut"), QStringLiteral("La date de début du Contrat d'Appui est obligatoire"));
    if (DateVide(c, "CAPE_DATE_FIN"))
        Refuser(page, QStringLiteral("EdCAPEDatefin"), QStringLiteral("La date de fin du Contrat d'Appui est obligatoire"));
}

void TMdParametrage::ControlerServicesPersonne()
{
    TSQuery& s = QrServPers;
    const QString page = QStringLiteral("AdvSP");
    const QString caseUrssaf
        = QStringLiteral(" lorsque vous cochez la case \"Identifiants de connexion au service URSSAF pour l'avance au crédit d'impôt immédiat\"");
    // The three boxes of this page are independent: each one ticked brings its own requirements,
    // and the others are examined whatever its state.
    if (Vrai(s, "SP_CONNEXION_URSSAF")) {
        const QString id = Texte(s, "CLIENT_ID");
        if (id.trimmed().isEmpty())
            Refuser(page, QStringLiteral("EdClientID"), QStringLiteral("Vous devez renseigner votre client-id fourni par l'URSSAF") + caseUrssaf);
        // The length is taken on the value as typed: a stray space after a 36-character identifier
        // makes 37 and is refused.
        if (id.size() != 36)
            Refuser(page, QStringLiteral("EdClientID"),
                QStringLiteral("Le nombre de caractère du client-id saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie"));
        // The secret is checked on its clear text, which is never kept beyond this test.
        const qsizetype longueurSecret = SecretClair(Champ(s, "CLIENT_SECRET")).size();
        // The clear text is obtained a second time rather than kept in a variable; only a length
        // and a yes-or-no answer remain for the tests below.
        const bool secretBlanc = SecretClair(Champ(s, "CLIENT_SECRET")).trimmed().isEmpty();
        // Tested before the length, so that a secret left blank is reported as missing rather than
        // as too short.
        if (secretBlanc)
            Refuser(
                page, QStringLiteral("EdClientSecret"), QStringLiteral("Vous devez renseigner votre client-secret fourni par l'URSSAF") + caseUrssaf);
        if (longueurSecret != 36)
            Refuser(page, QStringLiteral("EdClientSecret"),
                QStringLiteral(
                    "Le nombre de caractère du client-secret saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie"));
    }
    if (Vrai(s, "SP_AGR_SIMPLE")) {
        if (Blanc(s, "SP_NUM_AGR_SIMPLE"))
            Refuser(page, QStringLiteral("EdNumAgrSimple"),
                QStringLiteral("Le numéro de déclaration est obligatoire si vous cochez la case \"Déclaration\""));
        if (DateVide(s, "SP_DATE_AGR_SIMPLE"))
            Refuser(page, QStringLiteral("EdSPDateSimple"),
                QStringLiteral("La date de la déclaration est obligatoire si vous cochez la case \"Déclaration\""));
    }
    if (Vrai(s, "SP_AGR_QUALITE")) {
        if (Blanc(s, "SP_NUM_AGR_QUALITE"))
            Refuser(
                page, QStringLiteral("EdNumAgrQualite"), QStringLiteral("Le numéro d'agrément  est obligatoire si vous cochez la case \"Agrément\""));
        if (DateVide(s, "SP_DATE_AGR_QUALITE"))
            Refuser(page, QStringLiteral("EdSPDateQualite"),
                QStringLiteral("Le date d'obtention de l'agrément est obligatoire si vous cochez la case \"Agrément\""));
    }
}

void TMdParametrage::ControlerMotDePasse()
{
    TSQuery& g = QrParamGene;
    // If the password entry was not touched, the stored hash is left alone and none of its fields
    // is required.
    if (!MdpModifie || !g.Active())
        return;
    const QString page = QStringLiteral("AdvMDP");
    if (!Vrai(g, "APP_MDP")) {
        Editer(g);
        // An empty PWD is how the absence of a password is recorded; the test further down relies
        // on it to decide whether the old one must be asked for.
        Champ(g, "PWD").SetAsString(QString());
        g.Post();
        return;
    }
    const auto texte = [this](const char* edit) { return Vue != nullptr ? Vue->Texte(QLatin1String(edit)) : QString(); };
    if (!Texte(g, "PWD").isEmpty()) {
        const QString ancien = texte("EdAncienMdp");
        if (ancien.isEmpty())
            Refuser(page, QStringLiteral("EdAncienMdp"), QStringLiteral("La saisie de l'ancien mot de passe est obligatoire"));
        // The comparison uses the row of the base module, not the one being edited: the latter may
        // already hold a new hash, posted by a save that a later check then refused.
        TSQuery& enVigueur = MdBaseFactDev->QrParamGene;
        if (!enVigueur.Active())
            enVigueur.Open();
        const QString stocke = Texte(enVigueur, "PWD");
        // The typed text is hashed and compared with the stored hash, so the clear password is not
        // needed from the database.
        if (!SameHash(HashStr(ancien), StringToHash(stocke)))
            Refuser(page, QStringLiteral("EdAncienMdp"), QStringLiteral("L'ancien mot de passe saisi est incorrect, veuillez vérifier votre saisie"));
    }
    const QString nouveau = texte("EdNewMdp");
    const QString confirmation = texte("EdConfMdp");
    if (nouveau.isEmpty())
        Refuser(page, QStringLiteral("EdNewMdp"), QStringLiteral("La saisie du nouveau mot de passe est obligatoire"));
    // Six characters pass and five do not; the length is tested before the confirmation is looked
    // at.
    if (nouveau.size() < 6)
        Refuser(
            page, QStringLiteral("EdNewMdp"), QStringLiteral("Le mot de passe doit faire au minimum 6 caractères, veuillez vérifier votre saisie"));
    if (confirmation.isEmpty())
        Refuser(page, QStringLiteral("EdConfMdp"), QStringLiteral("La saisie de la confirmation du mot de passe est obligatoire"));
    if (nouveau != confirmation)
        Refuser(page, QStringLiteral("EdConfMdp"),
            QStringLiteral("Les deux mots de passe (nouveau et confirmation) ne sont pas identiques, veuillez vérifier votre saisie"));
    Editer(g);
    // The hash is stored as text by HashToString, which StringToHash reads back above. The two
    // must change together, or the passwords already stored would no longer match.
    Champ(g, "PWD").SetAsString(HashToString(HashStr(nouveau)));
    g.Post();
}

void TMdParametrage::ControlerSauvegardeEtEdition()
{
    TSQuery& g = QrParamGene;
    if (g.Active()) {
        const QString page = QStringLiteral("AdvSvgRest");
        // The number of days matters only when automatic backup and its reminder are both ticked.
        if (Vrai(g, "SVG_AUTO_RAPPEL") && Vrai(g, "SVG_AUTO") && ErreurChampNumNonRenseigne(Champ(g, "SVG_AUTO_NB_JOURS")))
            Refuser(page, QStringLiteral("EdNbJours"));
        // Automatic backup needs at least one occasion to run: closing the application or the
        // reminder. Both may be ticked together.
        if (Vrai(g, "SVG_AUTO") && !Vrai(g, "SVG_AUTO_RAPPEL") && !Vrai(g, "SVG_AUTO_FERME"))
            Refuser(page, QStringLiteral("CbxSvgRappel"),
                QStringLiteral(
                    "Si vous cochez la case \"Sauvegarde automatique des données\", vous devez cochez soit la case \"A chaque fermeture de "
                    "l'application\" ou \"Rappel automatique de la sauvegarde\", veuillez corriger votre saisie."));
    }
    // The print settings are another dataset with its own open state, so they are examined even
    // when the general parameters are closed.
    if (TblParam_Edt.Active()) {
        const QString page = QStringLiteral("AdvEditionGeneral");
        if (ErreurChampNumNonRenseigne(Champ(TblParam_Edt, "TOP_MARGIN")))
            Refuser(page, QStringLiteral("EdTopMargin"));
        if (ErreurChampNumNonRenseigne(Champ(TblParam_Edt, "BOTTOM_MARGIN")))
            Refuser(page, QStringLiteral("EdBottomMargin"));
    }
}

void TMdParametrage::FinaliserControles()
{
    // Heights are refreshed only in a row the user is already editing. Putting it into edit here
    // would create a change in a save that has none for this dataset.
    if (QrPrefixe.State() == dsEdit && Vue != nullptr) {
        Champ(QrPrefixe, "DOC_HEIGHT_FACT").SetAsInteger(Vue->HauteurDocument(QStringLiteral("rvefact")));
        Champ(QrPrefixe, "DOC_HEIGHT_DEVIS").SetAsInteger(Vue->HauteurDocument(QStringLiteral("RveDevis")));
        Champ(QrPrefixe, "DOC_HEIGHT_BDC").SetAsInteger(Vue->HauteurDocument(QStringLiteral("RveBdC")));
    }
    // The same filled code goes to both queries below, which work as a pair: one removes the
    // default mark, the other sets it.
    const QString code = StrFill(Texte(TblEntreprise, "TVA_DEFAULT"), 2);
    QrTVAdefaut.Close();
    QrTVAdefaut.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(code);
    QrTVAdefaut.Open();
    // No row found means there is no mark to remove. Otherwise only the first row is changed.
    if (!QrTVAdefaut.IsEmpty()) {
        QrTVAdefaut.First();
        QrTVAdefaut.Edit();
        Champ(QrTVAdefaut, "TVA_DEFAULT").SetAsString(QStringLiteral("F"));
        QrTVAdefaut.Post();
    }
    QrTVADefaut_2.Close();
    QrTVADefaut_2.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(code);
    // Opened after the first query has posted its "F", so the old mark is removed before the new
    // one is set. If no row matches the code, no mark is set.
    QrTVADefaut_2.Open();
    if (!QrTVADefaut_2.IsEmpty()) {
        QrTVADefaut_2.Edit();
        Champ(QrTVADefaut_2, "TVA_DEFAULT").SetAsString(QStringLiteral("T"));
        QrTVADefaut_2.Post();
    }
}
