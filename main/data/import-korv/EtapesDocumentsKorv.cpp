#include "EtapesImportKorv.h"

#include "DataSet.h"
#include "Field.h"
#include "ImportKorv.h"
#include "Messages.h"
#include "Params.h"

namespace {

const QString SansTva = QStringLiteral("00");

// Parameters that the step sets itself, or that an older Brio lacks: the metadata check does not
// ask the source for them.
QStringList NonLues(const char* Noms)
{
    return QString::fromLatin1(Noms).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void Mettre(TParams& Parametres, const char* Nom, const QVariant& Valeur)
{
    Parametres.ParamByName(QString::fromLatin1(Nom)).SetValue(Valeur);
}

// The value a parameter took from its own column, for another one.
QVariant Copie(TParams& Parametres, const char* Nom)
{
    return Parametres.ParamByName(QString::fromLatin1(Nom)).Value();
}

// Every imported document is without VAT: its total including tax is its amount.
void SpeciauxDocument(const TDataSet& Source, TParams& Parametres)
{
    Mettre(Parametres, "DF_MONTANT_TVA", 0.0);
    Mettre(Parametres, "DF_MONTANT_TTC", Copie(Parametres, "DF_MONTANT"));
    Mettre(Parametres, "DF_DATE_VALID", Copie(Parametres, "DF_DATE"));
    for (const char* colonne : {"FACTURER_TTC", "AUTO_LIQUIDATION", "TRANSFERT_COMPTA"})
        Mettre(Parametres, colonne, QStringLiteral("F"));
    NommerEntite(Source, Parametres);
}

void SpeciauxAcompte(const TDataSet& Source, TParams& Parametres)
{
    Mettre(Parametres, "DF_MONTANT_TVA", 0.0);
    Mettre(Parametres, "DF_TYPE_TVA", SansTva);
    Mettre(Parametres, "DF_MONTANT_SOUMIS_TVA", 0.0);
    Mettre(Parametres, "DF_MONTANT_NON_SOUMIS_TVA", Copie(Parametres, "DF_MONTANT"));
    Mettre(Parametres, "DF_MONTANT_HT", Copie(Parametres, "DF_MONTANT"));
    Mettre(Parametres, "DF_DATE_VALID", Copie(Parametres, "DF_DATE_ACT"));
    Mettre(Parametres, "TRANSFERT_COMPTA", QStringLiteral("F"));
    NommerEntite(Source, Parametres);
}

// A line is without VAT, its amounts excluding tax its amounts; its year is its document's in the
// Brio database, none when the document is not there. The service codes came with later Brio
// versions.
void SpeciauxLigne(const TDataSet& Source, TParams& Parametres)
{
    Mettre(Parametres, "DF_TYPE_TVA", SansTva);
    Mettre(Parametres, "CODE_COMPTA", QString());
    Mettre(Parametres, "COMPTE_TVA", QString());
    Mettre(Parametres, "ART_PU_HT", Copie(Parametres, "ART_PU"));
    Mettre(Parametres, "DF_MNT_LIG_HT", Copie(Parametres, "DF_MNT_LIG"));
    const bool codes = Source.FindField(QStringLiteral("CODE_NATURE")) && Source.FindField(QStringLiteral("CODE_ACTIVITE"));
    if (!codes) {
        Mettre(Parametres, "CODE_NATURE", QString());
        Mettre(Parametres, "CODE_ACTIVITE", QString());
    }
    if (!codes || !Source.FindField(QStringLiteral("SP_TYPE_FACT")))
        Mettre(Parametres, "SP_TYPE_FACT", QStringLiteral("D"));
    Mettre(Parametres, "ID_EXERCICE", MdImportKORV->ExerciceBrio(TexteSource(Source, "DF_NUM"), TexteSource(Source, "DF_TYPE")));
}

// A receipt's amount takes back the refunds the Brio expenses made of its document.
void SpeciauxRecette(const TDataSet& Source, TParams& Parametres)
{
    const QString document = TexteSource(Source, "DF_NUM");
    if (!document.isEmpty())
        Mettre(Parametres, "RC_MONTANT", Copie(Parametres, "RC_MONTANT").toDouble() + MdImportKORV->RemboursementsBrio(document));
    NommerEntite(Source, Parametres);
}

// An expense credit note is kept here as a receipt, of kind "AA" for a deposit's.
void SpeciauxAvoirDepense(const TDataSet& Source, TParams& Parametres)
{
    const QString avoir = TexteSource(Source, "DF_NUM_AV");
    Mettre(Parametres, "TYPE_DF", avoir.startsWith(QLatin1String("AA")) ? QStringLiteral("AA") : QStringLiteral("AV"));
    const std::pair<const char*, const char*> colonnes[] = {{"RC_PAIEMENT", "AC_PAIEMENT"}, {"RC_DETAIL", "AC_DETAIL"}, {"RC_POINTE", "AC_POINTE"},
        {"RC_NUM_PIECE", "AC_NUM_PIECE"}, {"RC_REF", "AC_REF"}, {"RC_NATURE", "AC_NATURE"}};
    for (const auto& [parametre, colonne] : colonnes)
        Mettre(Parametres, parametre, TexteSource(Source, colonne));
    const TField* montant = Source.FindField(QStringLiteral("AC_MONTANT"));
    Mettre(Parametres, "RC_MONTANT", montant && !montant->IsNull() ? montant->AsFloat() : 0.0);
    const TField* date = Source.FindField(QStringLiteral("AC_DATE"));
    Mettre(Parametres, "RC_DATE", date && !date->IsNull() ? date->AsDateTime() : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    NommerEntite(Source, Parametres);
}

// What this edition needs beyond the Brio tables, once: a failure is told and the run goes on.
void CompleterNouvellesTables()
{
    try {
        TStoredProc& procedure = MdImportKORV->SpImportNewTable;
        procedure.UnPrepare();
        procedure.Prepare();
        procedure.ExecProc();
        procedure.UnPrepare();
    } catch (const std::exception& e) {
        MessageDlgErreur(
            QStringLiteral("Une erreur s'est produite lors de l'importation, Nouvelles tables - message d'erreur : ") + MessageImport(e));
    }
}

} // namespace

void AjouterEtapesDocuments(std::vector<TEtapeImport>& etapes)
{
    const auto Fo = TGroupeImport::Fournisseurs;
    const auto Fa = TGroupeImport::Factures;
    const auto Dz = TGroupeImport::DOzevezu;
    const auto Co = TGroupeImport::Compta;
    etapes.push_back({Fo, QStringLiteral("FOURNISSEUR"), QStringLiteral("IMPORT_FOURNISSEUR_KORV"), QStringLiteral("Fournisseurs"),
        QStringLiteral("Table FOURNISSEURS"), false, false,
        ListeParametres("FOU_CODE, COD_CIV, FOU_RAISOC, FOU_ACTIVITE, FOU_SITE_WEB, DF_TYPE_PAIEMENT, NUM_CLIENT"), {}, {}, {}});
    etapes.push_back({Fo, QStringLiteral("CONTACT_FOURNISSEUR"), QStringLiteral("IMPORT_CONTACT_FOU_KORV"), QStringLiteral("Contacts Fournisseurs"),
        QStringLiteral("Table CONTACTS FOURNISSEURS"), false, false,
        ListeParametres("FOU_CODE, FOU_INTERLOCUTEUR, FOU_FONCTION, FOU_MAIL, FOU_TEL, FOU_FAX, FOU_PORT, FOU_PREF_TEL, FOU_PREF_PORT, "
                        "FOU_CIVILITE:i, ENVOI_BDC"),
        {}, {}, {}});
    etapes.push_back({Fo, QStringLiteral("FOU_ADR"), QStringLiteral("IMPORT_FOU_ADR"), QStringLiteral("Adr. Fournisseurs"),
        QStringLiteral("Table ADRESSES FOURNISSEURS"), false, false,
        ListeParametres("FOU_CODE, FOU_ADR1, FOU_ADR2, FOU_LIEU_DIT, FOU_BP, FOU_CP, FOU_VILLE, FOU_PAYS, ADR_FORCEE, ADR_INCONNUE"), {}, {}, {}});
    etapes.push_back({Fo, QStringLiteral("FOU_TEL"), QStringLiteral("IMPORT_FOU_TEL"), QStringLiteral("Tél. Fournisseurs"),
        QStringLiteral("Table TELEPHONE FOURNISSEURS"), false, false,
        ListeParametres("FOU_CODE, FOU_PREF_TEL, FOU_TEL_FIXE, FOU_PREF_FAX, FOU_FAX, FOU_PORT, FOU_PREF_PORT"), {}, {}, {}});
    etapes.push_back({Fo, QStringLiteral("FOU_BDC"), QStringLiteral("FOU_BDC"), QStringLiteral("BdC Fournisseurs"),
        QStringLiteral("Table BDC FOURNISSEURS"), false, false,
        ListeParametres("DF_NUM, DF_REF, DF_DATE:d, FOU_CODE, FOU_RAISOC, FOU_ADR1, FOU_ADR2, FOU_LIEU_DIT, FOU_BP, FOU_CP, FOU_VILLE, FOU_PAYS, "
                        "DF_COM, COD_CIV, DF_CONFIRME, DF_DATE_CONF:d, DF_ANNULEE, DF_TEXTE_LIBRE, DF_DATE_ECHEANCE:d, BDC_LIV, DF_TYPE, "
                        "DF_RECEP_PART, DF_RECEP_TOT, DF_DATE_RECEP_TOT:d, DF_DATE_REGLEE:d, DF_REGLEE, DF_TYPE_REMISE, DF_REMISE:n, MNT_REMISE:n"),
        {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.push_back({Fo, QStringLiteral("BDC_LIV"), QStringLiteral("IMPORT_BDC_LIV_KORV"), QStringLiteral("BDC Livraison"),
        QStringLiteral("Table BDC LIVRAISON"), false, false,
        ListeParametres("DF_NUM, BDC_LIV_ADR1, BDC_LIV_ADR2, BDC_LIV_LIEU_DIT, BDC_LIV_BP, BDC_LIV_CP, BDC_LIV_VILLE, BDC_LIV_PAYS, "
                        "BDC_LIV_RAISOC, BDC_LIV_CLI_CODE"),
        {}, {}, {}});
    etapes.push_back(
        {Fa, QStringLiteral("FACTDEV"), QStringLiteral("FACTDEV"), QStringLiteral("Vuvovuda"), QStringLiteral("Table FACTURES"), false, false,
            ListeParametres("DF_NUM, DF_TYPE, DF_REF, DF_DATE:d, DF_REMISE:n, DF_ACOMPTE:n, CLI_CODE, CLI_RAISOC, CLI_ADR1, CLI_ADR2, CLI_LIEU_DIT, "
                            "CLI_BP, CLI_CP, CLI_VILLE, CLI_PAYS, DF_COM, DF_TYPE_REMISE, TVA_NON_APPLIC, COD_CIV, DF_REGLEE, MNT_REMISE:n, "
                            "DF_DATE_REGLEE:d, RECETTE_ID:i, DF_TYPE_PAIEMENT, ID_EXERCICE:i, DF_MONTANT:n, DF_VALIDE, DF_ANNULEE, DF_FA_AV_ASS, "
                            "CIVILITE:i, DF_DEV_FACT, AVOIR_DEVIS, DF_TEXTE_LIBRE, DF_DATE_ECHEANCE:d, ACPT_DV_FORC, DF_DEBOURS, INT_CODE, "
                            "DF_DEV_BDC, DF_MONTANT_TVA:n, DF_MONTANT_TTC:n, FACTURER_TTC, DF_DATE_VALID:d, AUTO_LIQUIDATION, TRANSFERT_COMPTA, "
                            "ENTITE_RAISOC, NUM_BDC_CLIENT, CLI_ADR_FACT:i, CLI_ADR1_FACT, CLI_ADR2_FACT, CLI_LIEU_DIT_FACT, CLI_BP_FACT, "
                            "CLI_CP_FACT, CLI_VILLE_FACT, CLI_PAYS_FACT"),
            {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.back().Optionnelles = NonLues("DF_MONTANT_TVA DF_MONTANT_TTC FACTURER_TTC DF_DATE_VALID AUTO_LIQUIDATION TRANSFERT_COMPTA ENTITE_RAISOC");
    etapes.back().Speciaux = &SpeciauxDocument;
    etapes.push_back({Fa, QStringLiteral("FACTACT"), QStringLiteral("IMPORT_FACTACT_KORV"), QStringLiteral("Acomptes"),
        QStringLiteral("Table ACOMPTES"), false, false,
        ListeParametres("DF_NUM, DF_FACT_ASS, CLI_CODE, BANQUE, DF_MODE_PAIEMENT, DF_MONTANT:n, DF_DATE_ACT:d, RECETTE_ID:i, DF_REGLEE, "
                        "DF_DATE_REGLEE:d, DF_VALIDE, DF_ANNULEE, DF_AC_AV_ASS, DF_MONTANT_TVA:n, DF_TYPE_TVA, DF_MONTANT_SOUMIS_TVA:n, "
                        "DF_MONTANT_NON_SOUMIS_TVA:n, DF_MONTANT_HT:n, DF_DATE_VALID:d, TRANSFERT_COMPTA, DESCRIPTION, TYPE_ART, NUM_BDC_CLIENT, "
                        "CIVILITE:i, ENTITE_RAISOC, ID_EXERCICE:i, CREATION, CLI_ADR1, CLI_ADR2, CLI_LIEU_DIT, CLI_BP, CLI_CP, CLI_VILLE, "
                        "CLI_PAYS, CLI_ADR_FACT:i, CLI_ADR1_FACT, CLI_ADR2_FACT, CLI_LIEU_DIT_FACT, CLI_BP_FACT, CLI_CP_FACT, CLI_VILLE_FACT, "
                        "CLI_PAYS_FACT"),
        {}, {}, {}});
    etapes.back().Optionnelles = NonLues(
        "DF_MONTANT_TVA DF_TYPE_TVA DF_MONTANT_SOUMIS_TVA DF_MONTANT_NON_SOUMIS_TVA DF_MONTANT_HT DF_DATE_VALID TRANSFERT_COMPTA ENTITE_RAISOC");
    etapes.back().Speciaux = &SpeciauxAcompte;
    etapes.push_back({Fa, QStringLiteral("FACTOPT"), QStringLiteral("IMPORT_FACTOPT_KORV"), QStringLiteral("Options Vuvovuda"),
        QStringLiteral("Table OPTIONS FACTURES"), false, false,
        ListeParametres("DF_NUM, DF_TYPE, DF_FRAIS_PORT:n, DF_FRAIS_DOSSIER:n, DF_ESCOMPTE:n, REM_FDP, REM_FDD"), {}, {}, {}});
    etapes.push_back({Fa, QStringLiteral("INTERVENTIONS"), QStringLiteral("IMPORT_INTERVENTIONS_KORV"), QStringLiteral("Interventions"),
        QStringLiteral("Table INTERVENTIONS"), false, false,
        ListeParametres("DF_NUM, DF_TYPE, ART_CODE, DF_LIG:i, INT_CODE, CLI_CODE, DATE_PRESTA:d, UNIT_J_H:i, INT_DUREE:n, DATE_PRESTA_DEBUT:d, "
                        "SP_FACTURATION_MENS"),
        {}, {}, {}});
    etapes.back().Optionnelles = NonLues("DATE_PRESTA_DEBUT SP_FACTURATION_MENS");
    etapes.back().Speciaux = [](const TDataSet&, TParams& Parametres) {
        Mettre(Parametres, "DATE_PRESTA_DEBUT", Copie(Parametres, "DATE_PRESTA"));
        Mettre(Parametres, "SP_FACTURATION_MENS", QStringLiteral("F"));
    };
    etapes.push_back({Fa, QStringLiteral("LIEN_DEV_BDC"), QStringLiteral("IMPORT_LIEN_DEV_BDC_KORV"), QStringLiteral("Lien devis/BdC"),
        QStringLiteral("Table DEVIS/BDC"), false, false, ListeParametres("ID:i, NUM_DEVIS, NUM_BDC"), {}, {}, {}});
    etapes.push_back({Fa, QStringLiteral("LIEN_DEV_FACT"), QStringLiteral("IMPORT_LIEN_DEV_FACT_KORV"), QStringLiteral("Lien Rarod/Vuvovuda"),
        QStringLiteral("Table DEVIS/FACTURES"), false, false, ListeParametres("ID:i, NUM_DEVIS, NUM_FACT"), {}, {}, {}});
    etapes.push_back({Fa, QStringLiteral("LIGNE_CF"), QStringLiteral("LIGNE_CF"), QStringLiteral("Ligne Cmd."),
        QStringLiteral("Table LIGNES COMMANDES FOURNISSEURS"), false, false,
        ListeParametres("DF_NUM, DF_TYPE, DF_LIG:i, ART_CODE, ART_QTE:n, ART_PU:n, DF_MNT_LIG:n, DF_TYPE_TVA, DF_SAUT_LG, ART_DESIGNATION, "
                        "DF_NB_LIG:i, REF_FOURNISSEUR, ART_NB_RECU:n, ART_DESIGNATION_TXT, UNITE, DF_TYPE_REMISE, DF_REMISE:n"),
        {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.back().Optionnelles = NonLues("DF_TYPE_TVA");
    etapes.back().Speciaux = [](const TDataSet&, TParams& Parametres) { Mettre(Parametres, "DF_TYPE_TVA", SansTva); };
    etapes.push_back({Fa, QStringLiteral("LIGNE_DF"), QStringLiteral("LIGNE_DF"), QStringLiteral("Ligne Cmd. Vuvovuda"),
        QStringLiteral("Table LIGNES"), false, false,
        ListeParametres("DF_NUM, DF_TYPE, DF_LIG:i, ART_CODE, ART_QTE:n, ART_PU:n, DF_MNT_LIG:n, DF_TYPE_TVA, DF_REMISE:n, DF_TYPE_REMISE, "
                        "DF_SAUT_LG, ART_DESIGNATION, DF_NB_LIG:i, TYPE_ART, CODE_EP, MNT_EP:n, ART_DESIGNATION_TXT, SERV_PERS, MNT_A_ZERO, "
                        "UNITE, TAR_ID:i, ART_LIEN_WEB, ART_LIBCOURT, CODE_COMPTA, COMPTE_TVA, ART_PU_HT:n, DF_MNT_LIG_HT:n, CODE_NATURE, "
                        "CODE_ACTIVITE, SP_TYPE_FACT, ID_EXERCICE:i"),
        {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.back().Optionnelles
        = NonLues("DF_TYPE_TVA CODE_COMPTA COMPTE_TVA ART_PU_HT DF_MNT_LIG_HT ID_EXERCICE CODE_NATURE CODE_ACTIVITE SP_TYPE_FACT");
    etapes.back().Speciaux = &SpeciauxLigne;
    etapes.push_back({Fa, QStringLiteral("RELANCE"), QStringLiteral("IMPORT_RELANCE_KORV"), QStringLiteral("Relance"),
        QStringLiteral("Table RELANCE"), false, false, ListeParametres("DF_NUM, NUMERO_ENVOI:i, DATE_RELANCE:d, ENVOI_MAIL"), {}, {}, {}});
    etapes.push_back({Dz, QStringLiteral("PARAM_DOZEVEZU"), QStringLiteral("IMPORT_PARAM_DOZEVEZU_KORV"), QStringLiteral("Param. DOzevezu"),
        QStringLiteral("Table PARAMETRAGE DOZEVEZU"), false, false,
        ListeParametres("COMPANY_ID, NAME, IDENTIFIER, COEFIRSTNAME, CEOLASTNAME, PHONE, EMAIL, STREET, STREET2, ZIPCODE, CITY, COUNTRY, STATUT"), {},
        {}, {}});
    etapes.push_back({Dz, QStringLiteral("DOZEVEZU_DOCUMENTS"), QStringLiteral("IMPORT_DOZEVEZU_DOCUMENTS_KORV"), QStringLiteral("Doc. dOzevezu"),
        QStringLiteral("Table DOCUMENTS DOZEVEZU"), false, false, ListeParametres("COMPANY_ID, ID:i, STATUT_DOC:i, TYPE_DOC:i, VALIDITY_DOC:d"), {},
        {}, {}});
    etapes.push_back({Dz, QStringLiteral("DOZEVEZU_IBAN"), QStringLiteral("IMPORT_DOZEVEZU_IBAN_KORV"), QStringLiteral("IBAN dOzevezu"),
        QStringLiteral("Table IBAN DOZEVEZU"), false, false,
        ListeParametres("COMPANY_ID, ID:i, STATUT_IBAN:i, RBA_NOM, DATA_IBAN, SWIFT_IBAN, HOLDER_IBAN, CGV"), {}, {}, {}});
    etapes.push_back({Dz, QStringLiteral("DOZEVEZU_INVOICE"), QStringLiteral("IMPORT_DOZEVEZU_INVOICE_KORV"), QStringLiteral("Vuvovuda DOzevezu"),
        QStringLiteral("Table FACTURES DOZEVEZU"), false, false,
        ListeParametres("COMPANY_ID, CUSTOMER_INVOICE_ID, INVOICE_ID, DATE_CREATED:d, ACCEPTANCE, INVOICE_STATUT:i, INVOICE_TYPE:i, "
                        "CUSTOMER_NAME, CUSTOMER_EMAIL, CUSTOMER_PHONE, AMOUNT:n, URL, DF_NUM, DF_TYPE, DF_NUM_RATTACHEE"),
        {}, {}, {}});
    etapes.push_back({Dz, QStringLiteral("DOZEVEZU_PAYMENTS"), QStringLiteral("IMPORT_DOZEVEZU_PAYMENTS_KORV"), QStringLiteral("DOzevezu Paiement"),
        QStringLiteral("Table PAIEMENTS DOZEVEZU"), false, false,
        ListeParametres("COMPANY_ID, TRANSACTION_ID, INVOICE_ID, DATE_TRANSACTION:d, AMOUNT_TRANSACTION:n, COMMISSION_TRANSACTION:n"), {}, {}, {}});
    etapes.push_back(
        {Co, QStringLiteral("ACHAT"), QStringLiteral("IMPORT_ACHAT_KORV"), QStringLiteral("Dépenses"), QStringLiteral("Table DEPENSES"), false, false,
            ListeParametres("ID_EXERCICE:i, ID:i, AC_REF, AC_FOU_CODE, AC_NATURE, AC_MONTANT:n, AC_PAIEMENT, AC_DATE:d, AC_DETAIL, AC_POINTE, "
                            "RBA_NOM, AC_NUM_PIECE, AC_TYPE_DEP, DF_NUM, DF_NUM_AV, DF_NUM_RBT, GEN_AUTO_ECH, ID_ECHEANCE:i, ENTITE_RAISOC"),
            {}, {}, {}});
    etapes.back().Optionnelles = NonLues("ENTITE_RAISOC");
    etapes.back().Speciaux = &NommerEntite;
    // Brio's rows of no kind are expenses too, not left out of both steps.
    etapes.back().Filtre = QStringLiteral("Where AC_TYPE_DEP IS DISTINCT FROM 'AVOIR'");
    etapes.push_back({Co, QStringLiteral("BORDEREAU"), QStringLiteral("IMPORT_BORDEREAU_KORV"), QStringLiteral("Bordereau"),
        QStringLiteral("Table BORDEREAUX"), false, false,
        ListeParametres("RBA_CODE, DATE_REMISE:d, BQE_1, EMETTEUR_1, MNT_1:n, BQE_2, EMETTEUR_2, MNT_2:n, BQE_3, EMETTEUR_3, MNT_3:n, BQE_4, "
                        "EMETTEUR_4, MNT_4:n, BQE_5, EMETTEUR_5, MNT_5:n, BQE_6, EMETTEUR_6, MNT_6:n, BQE_7, EMETTEUR_7, MNT_7:n, BQE_8, "
                        "EMETTEUR_8, MNT_8:n, BQE_9, EMETTEUR_9, MNT_9:n, BQE_10, EMETTEUR_10, MNT_10:n, BQE_11, EMETTEUR_11, MNT_11:n, BQE_12, "
                        "EMETTEUR_12, MNT_12:n, BQE_13, EMETTEUR_13, MNT_13:n, BQE_14, EMETTEUR_14, MNT_14:n, BQE_15, EMETTEUR_15, MNT_15:n, "
                        "BQE_16, EMETTEUR_16, MNT_16:n, BQE_17, EMETTEUR_17, MNT_17:n, BQE_18, EMETTEUR_18, MNT_18:n, BQE_19, EMETTEUR_19, "
                        "MNT_19:n, BQE_20, EMETTEUR_20, MNT_20:n, IMP_RIB_IBAN, REMISE_BQE, POINTE, FACTURE_1, FACTURE_2, FACTURE_3, FACTURE_4, "
                        "FACTURE_5, FACTURE_6, FACTURE_7, FACTURE_8, FACTURE_9, FACTURE_10, FACTURE_11, FACTURE_12, FACTURE_13, FACTURE_14, "
                        "FACTURE_15, FACTURE_16, FACTURE_17, FACTURE_18, FACTURE_19, FACTURE_20, REMIS"),
        {}, {}, {}});
    etapes.push_back({Co, QStringLiteral("ECHEANCIER"), QStringLiteral("IMPORT_ECHEANCIER_KORV"), QStringLiteral("Echéancier"),
        QStringLiteral("Table ECHEANCIER"), false, false,
        ListeParametres("ID:i, PERIODE, DATE_DEBUT:d, DATE_FIN:d, AC_TYPE_DEP, AC_REF, AC_FOU_CODE, AC_NATURE, RBA_NOM, AC_PAIEMENT, "
                        "AC_MONTANT:n, DATE_DERN_ECHEANCE:d, ENTITE_RAISOC"),
        {}, {}, {}});
    etapes.back().Optionnelles = NonLues("ENTITE_RAISOC");
    etapes.back().Speciaux = &NommerEntite;
    etapes.push_back({Co, QStringLiteral("ECHEANCIER_DETAIL"), QStringLiteral("IMPORT_ECHEANCIER_DETAIL_KORV"), QStringLiteral("Détail Echéancier"),
        QStringLiteral("Table DETAIL ECHEANCIER"), false, false, ListeParametres("EXERCICE:i, AC_ID:i, ECHEANCE_ID:i, PERIODE"), {}, {}, {}});
    etapes.push_back({Co, QStringLiteral("RECETTE"), QStringLiteral("IMPORT_RECETTE_KORV"), QStringLiteral("Recette"),
        QStringLiteral("Table RECETTES"), false, false,
        ListeParametres("ID_EXERCICE:i, ID:i, ORDER_ID:i, TYPE_DF, RC_CLI_CODE, RC_MONTANT:n, RC_PAIEMENT, RC_DETAIL, RC_POINTE, RC_DATE:d, "
                        "RBA_NOM, RC_NUM_PIECE, RC_TYP_REC, DF_NUM, RC_REF, RC_NATURE, ENTITE_RAISOC"),
        {}, {}, {}});
    etapes.back().Optionnelles = NonLues("ENTITE_RAISOC");
    etapes.back().Speciaux = &SpeciauxRecette;
    etapes.push_back({Co, QStringLiteral("ACHAT"), QStringLiteral("IMPORT_RECETTE2_KORV"), QStringLiteral("Dépenses"),
        QStringLiteral("Table RECETTE"), false, false,
        ListeParametres("ID_EXERCICE:i, TYPE_DF, RC_MONTANT:n, RC_PAIEMENT, RC_DETAIL, RC_POINTE, RC_DATE:d, RBA_NOM, RC_NUM_PIECE, DF_NUM_AV, "
                        "DF_NUM, RC_REF, RC_NATURE, ENTITE_RAISOC"),
        {}, {}, {}});
    // Every parameter but the four same-named ones comes from another ACHAT column.
    etapes.back().Optionnelles = NonLues("TYPE_DF RC_MONTANT RC_PAIEMENT RC_DETAIL RC_POINTE RC_DATE RC_NUM_PIECE RC_REF RC_NATURE ENTITE_RAISOC");
    etapes.back().Speciaux = &SpeciauxAvoirDepense;
    etapes.back().Filtre = QStringLiteral("Where AC_TYPE_DEP = 'AVOIR'");
    etapes.push_back({Co, QStringLiteral("RGLT_CHARGES"), QStringLiteral("IMPORT_RGLT_CHARGES_KORV"), QStringLiteral("Règlements Charges"),
        QStringLiteral("Table REGLEMENTS CHARGES"), false, false,
        ListeParametres("ID:i, DATE_RGLT:d, PERIODE_DU:d, PERIODE_AU:d, MNT_CHARGES:n, ID_AC_CHRG:i, MNT_CONT_FP:n, ID_AC_CONT_FORM:i, "
                        "MNT_FRAIS_CHAMBRE:n, ID_AC_FRAIS_CHAMBRE:i"),
        {}, {}, {}});
    etapes.push_back(
        {Co, QStringLiteral("VIREMENT"), QStringLiteral("IMPORT_VIREMENT_KORV"), QStringLiteral("Virement"), QStringLiteral("Table VIREMENT"), false,
            false, ListeParametres("ID_EXERCICE:i, ID_VIREMENT:i, DATE_VIR:d, RBA_NOM_DEB, RBA_NOM_CRED, VIR_MONTANT:n, VIR_NATURE"), {}, {}, {}});
    etapes.back().Fin = &CompleterNouvellesTables;
}
