/*
 * Opens a company with one fiscal year, stores sales documents, customers and articles in it, and
 * drives the sales data module over them. The document helpers need SetUp to have run, as they use
 * the current fiscal year and the module it creates. Stored rows go straight into the tables, past
 * the module's rules, and are read when ouvrirListe or ouvrirDocument reopens the queries;
 * ajouterLigne instead goes through the working set with its rules on. The document kind, the
 * fiscal year and MdFactures are shared globals, which TearDown clears.
 */
#include "FacturesFixture.h"

#include "MiseEnPageVente.h"

#include "DeclarationModule.h"
#include "EvenementsCoupes.h"
#include "VclDeriv.h"
#include "Globales.h"
#include "Horloge.h"
#include "UClassesParam.h"
#include "ModalDriver.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>

void Factures::lignesDeDepart()
{
    // The year has to contain Jour, because document dates its rows on that day and ouvrirListe
    // filters on the bounds of the current year.
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DT_DEB_EX"), QDate(2026, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2026, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
}

void Factures::SetUp()
{
    // Before the opening, which warns when the year's end has passed.
    const QDateTime moment(Jour, QTime(10, 0));
    HorlogeProgramme = [moment] { return moment; };
    OpenedCompanyFixture::SetUp();
    // A fatal assertion only leaves the function it is in, so a failed opening still comes back
    // here. Without this return the module would be built on a company that did not open.
    if (HasFatalFailure())
        return;
    TypeDFCourant = QStringLiteral("FA");
    Entreprise->SetEntRaisoc(QStringLiteral("Atelier Brenvo"));
    Entreprise->SetAssujettiTVA(false);
    Entreprise->SetActivite(3);
    ParamGeneraux->SetDateFacture(true);
    // The fixture owns the module and MdFactures only points to it, so the two are always set and
    // cleared together.
    md = std::make_unique<TMdFactures>();
    MdFactures = md.get();
    DefinirDocumentsVentePDF();
}

void Factures::TearDown()
{
    // The global pointer is cleared before the module is destroyed, so it never points to a dead
    // object, and the module goes before the base class tears down the company it works on.
    MdFactures = nullptr;
    md.reset();
    HorlogeProgramme = nullptr;
    IdExerciceCourant = 0;
    DebutExerciceCourant = FinExerciceCourant = QDate();
    TypeDFCourant.clear();
    EntitePrincipale = QStringLiteral("TOUTES");
    OpenedCompanyFixture::TearDown();
}

// The one date drives both settings: a valid date makes the company liable from midnight of that
// day, a null one clears the liability and its date together, so they cannot disagree.
void Factures::assujetti(const QDate& Depuis)
{
    Entreprise->SetAssujettiTVA(Depuis.isValid());
    Entreprise->SetDateAssujettiTVA(Depuis.isValid() ? QDateTime(Depuis, QTime()) : QDateTime());
}

// Colonnes is merged before the insert, so it can change a default such as UNITE or add a column.
// The tariffs are numbered from 1 in the order given, which makes the second one ART_TAR_ID 2,
// "Tarif 2". Nothing checks that one tariff, or only one, is the default.
void Factures::article(const QString& Code, const QString& Type, std::initializer_list<TTarifArticle> Tarifs, const ParametresSql& Colonnes)
{
    ParametresSql colonnes = {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("ART_LIBCOURT"), Code},
        {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Désignation de ") + Code}, {QStringLiteral("TYPE_ART"), Type},
        {QStringLiteral("ACTIF"), QStringLiteral("T")}, {QStringLiteral("UNITE"), QStringLiteral("U")}};
    remplacer(colonnes, Colonnes);
    inserer(QStringLiteral("ARTICLES"), colonnes);
    int id = 0;
    for (const TTarifArticle& t : Tarifs)
        inserer(QStringLiteral("ART_TARIF"),
            {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("ART_TAR_ID"), ++id},
                {QStringLiteral("ART_TAR_LIB"), QStringLiteral("Tarif %1").arg(id)}, {QStringLiteral("ART_PRIX_BRUT"), t.PrixHT},
                {QStringLiteral("MNT_TTC"), t.PrixTTC}, {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(t.CodeTVA)},
                {QStringLiteral("ART_TAR_DEFAUT"), QLatin1String(t.Defaut ? "T" : "F")},
                {QStringLiteral("MNT_A_ZERO"), QLatin1String(t.MontantAZero ? "T" : "F")}});
}

// Writes the header, then the lines, then the options. Header totals are not worked out from the
// lines: a test that needs DF_MONTANT or the VAT amount passes them in Entete, as venteMixte does.
void Factures::document(
    const QString& Num, const QString& Type, const std::vector<TLigneStockee>& Lignes, const ParametresSql& Entete, const ParametresSql& Options)
{
    ParametresSql entete = {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("ID_EXERCICE"), IdExerciceCourant},
        {QStringLiteral("DF_DATE"), Jour}, {QStringLiteral("DF_DATE_ECHEANCE"), Jour}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")},
        {QStringLiteral("DF_REMISE"), 0.0}, {QStringLiteral("MNT_REMISE"), 0.0}, {QStringLiteral("DF_VALIDE"), QStringLiteral("F")},
        {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
        {QStringLiteral("FACTURER_TTC"), QStringLiteral("F")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
        {QStringLiteral("AVOIR_DEVIS"), QStringLiteral("T")}, {QStringLiteral("ACPT_DV_FORC"), QStringLiteral("F")},
        {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("NUM_ADHERENT"), 0}};
    remplacer(entete, Entete);
    inserer(QStringLiteral("FACTDEV"), entete);
    int n = 0;
    for (const TLigneStockee& l : Lignes) {
        // Lines count from 1, and this number is what comptes later uses to find a line.
        ++n;
        // Line amounts are quantity times price, so 2 at 60.00 excluding VAT stores 120.00. The
        // line's own discount is stored beside them and not taken off.
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_LIG"), n}, {QStringLiteral("DF_NB_LIG"), n},
                {QStringLiteral("ID_EXERCICE"), IdExerciceCourant}, {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Ligne %1").arg(n)},
                {QStringLiteral("TYPE_ART"), QString::fromLatin1(l.TypeArt)}, {QStringLiteral("ART_QTE"), l.Quantite},
                {QStringLiteral("ART_PU_HT"), l.PrixHT}, {QStringLiteral("ART_PU"), l.PrixTTC},
                {QStringLiteral("DF_MNT_LIG_HT"), l.Quantite * l.PrixHT}, {QStringLiteral("DF_MNT_LIG"), l.Quantite * l.PrixTTC},
                {QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(l.TypeRemise)}, {QStringLiteral("DF_REMISE"), l.Remise},
                {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(l.CodeTVA)}, {QStringLiteral("MNT_EP"), 0.0},
                {QStringLiteral("MNT_A_ZERO"), QStringLiteral("F")}, {QStringLiteral("SERV_PERS"), QStringLiteral("F")}});
    }
    if (!Options.empty()) {
        ParametresSql options = {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), Type}};
        // These columns are appended without going through remplacer, so Options must not name
        // DF_NUM or DF_TYPE, which would then be listed twice.
        options.insert(options.end(), Options.begin(), Options.end());
        inserer(QStringLiteral("FACTOPT"), options);
    }
}

// The kind goes both into the global and into the query's two type parameters, so that code
// reading either sees the same kind. The query is closed first, so that Open runs it again with
// the new values and picks up rows stored since.
void Factures::ouvrirListe(const QString& Type)
{
    TypeDFCourant = Type;
    TSQuery& f = md->TblFactures;
    f.Close();
    f.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(Type);
    f.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    f.ParamByName(QStringLiteral("DF_TYPE_2")).SetAsString(Type);
    f.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(QDateTime(DebutExerciceCourant, QTime()));
    f.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(QDateTime(FinExerciceCourant, QTime()));
    f.Open();
}

// Puts the list on the document, reopens the queries that hang on it, then copies the stored lines
// into the working set. The document must belong to the current fiscal year, or the list will not
// contain it.
void Factures::ouvrirDocument(const QString& Num, const QString& Type)
{
    ouvrirListe(Type);
    // On failure this leaves ouvrirDocument only; the caller goes on with the detail queries and
    // the working set as they were.
    ASSERT_TRUE(md->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
    const ParametresSql cles
        = {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("ID_EXERCICE"), IdExerciceCourant}};
    const auto parametres = [&](TSQuery& q) {
        q.Close();
        for (const auto& [nom, v] : cles)
            if (TParam* p = q.Params().FindParam(nom))
                p->SetValue(v);
        q.Open();
    };
    parametres(md->TblFactOpt);
    parametres(md->TblIntervention);
    parametres(md->TblLigDF);
    // The working sets are filled field by field, with their rules off, as the list fills them.
    TClientDataSet& lignes = md->CdsLigFactAff;
    {
        TEvenementCoupe avant(lignes.BeforePost);
        TEvenementCoupe nouveau(lignes.OnNewRecord);
        TEvenementCoupe insere(lignes.AfterInsert);
        TEvenementCoupe apres(lignes.AfterPost);
        // Lines left from a document opened earlier are dropped, or they would be mixed with those
        // of this one.
        lignes.EmptyDataSet();
        for (md->TblLigDF.First(); !md->TblLigDF.Eof(); md->TblLigDF.Next()) {
            lignes.Append();
            for (int i = 0; i < lignes.FieldCount(); ++i) {
                TField& champ = lignes.Fields(i);
                // Only data fields are copied; calculated and lookup fields get their values from
                // the dataset itself.
                if (champ.FieldKind() != fkData)
                    continue;
                // Three working fields have another name in the stored lines: ART_UNITE, for one,
                // is read from UNITE. The others are looked up under their own name, and a field
                // with no stored counterpart is left as Append made it.
                const QString stocke = champ.FieldName().compare(QLatin1String("ART_UNITE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("UNITE")
                    : champ.FieldName().compare(QLatin1String("DF_SAUT_LIG"), Qt::CaseInsensitive) == 0                ? QStringLiteral("DF_SAUT_LG")
                    : champ.FieldName().compare(QLatin1String("SP_TYPE_FACTURATION"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SP_TYPE_FACT")
                                                                                                                : champ.FieldName();
                if (TField* source = md->TblLigDF.FindField(stocke)) {
                    // These two events belong to the field and not to the dataset, so they are cut
                    // for each field around its single assignment.
                    const TEvenementCoupe validation(champ.OnValidate);
                    const TEvenementCoupe changement(champ.OnChange);
                    champ.SetValue(source->Value());
                }
            }
            lignes.Post();
        }
    }
    lignes.First();
}

// The list is opened first because a dataset must be open to append. The new header is not posted:
// that is left to the test.
void Factures::nouveauDocument(const QString& Type)
{
    ouvrirListe(Type);
    md->TblFactures.Append();
}

void Factures::ajouterLigne(double Quantite, double Prix, const char* CodeTVA, const QString& TypeArt)
{
    TClientDataSet& l = md->CdsLigFactAff;
    l.Append();
    l.FieldByName(QStringLiteral("ART_DESIGNATION")).SetAsString(QStringLiteral("Ligne libre"));
    l.FieldByName(QStringLiteral("TYPE_ART")).SetAsString(TypeArt);
    // The VAT code is set before the quantity and the price, so a rule that runs on either of them
    // finds it in place.
    l.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(QString::fromLatin1(CodeTVA));
    l.FieldByName(QStringLiteral("ARt_QTE")).SetAsFloat(Quantite);
    // The price goes into the column the document is entered in: 12.50 lands in ART_PU when entry
    // includes VAT, otherwise in ART_PU_HT. The other column is not filled here.
    l.FieldByName(md->SaisieTTC() ? QStringLiteral("ART_PU") : QStringLiteral("ART_PU_HT")).SetAsFloat(Prix);
    l.Post();
}

void Factures::prefixes()
{
    inserer(QStringLiteral("PREFIXE"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("PREF_FACT"), QStringLiteral("FA-AAAA-")},
            {QStringLiteral("PREF_DEV"), QStringLiteral("DV-AAAA-")}, {QStringLiteral("PREF_BDC"), QStringLiteral("BC-AAAA-")},
            {QStringLiteral("PREF_CONTRAT"), QStringLiteral("CO-AAAA-")}, {QStringLiteral("DF_DUR_VAL_DEV"), 30}});
    // The row above does not change the object already in memory, so the 30 days are set there too
    // and both agree.
    Prefixe->SetDureeValDevis(30);
}

// To be called before the action that opens the dialog. The handler runs later, hence the date
// captured by value. The field may be a date editor or a plain text box, and the text is typed as
// dd/MM/yyyy.
void Factures::dateValidation(const QDate& Date)
{
    OnNextModal([Date](QWidget* w) {
        if (auto* date = w->findChild<QDateEdit*>(QStringLiteral("EdDateDebut")))
            date->setDate(Date);
        else if (auto* texte = w->findChild<QLineEdit*>(QStringLiteral("EdDateDebut")))
            TypeText(texte, Date.toString(QStringLiteral("dd/MM/yyyy")), AfterTyping::Leave);
        ClickButton(w, QStringLiteral("BtnValider"));
    });
}

// Each handler is registered before the click that opens its dialog, because a modal dialog keeps
// control until it closes and nothing after the click could reach it.
void Factures::clientEtLigne(QWidget* Saisie)
{
    OnNextModal(QStringLiteral("FrmSelClient"), [](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnValider")); });
    ClickButton(Saisie, QStringLiteral("BtnSelectClient"));
    OnNextModal(QStringLiteral("FrmAjoutLigFact"), [](QWidget* ligne) {
        TypeText(ligne, QStringLiteral("rve"), QStringLiteral("Réglage"), AfterTyping::Leave);
        TypeText(ligne, QStringLiteral("EdArtLibCourt"), QStringLiteral("Réglage"), AfterTyping::Leave);
        TypeText(ligne, QStringLiteral("EdArtQte2"), QStringLiteral("2"), AfterTyping::Leave);
        TypeText(ligne, QStringLiteral("EdArtPU2"), QStringLiteral("12,5"), AfterTyping::Leave);
        ClickButton(ligne, QStringLiteral("BtnEnregistrer"));
        // Saving and closing are two separate clicks here; the action triggered below returns only
        // once the dialog has closed.
        ClickButton(ligne, QStringLiteral("BtnFermer"));
    });
    Control<QAction>(Saisie, QStringLiteral("ActCreer"))->trigger();
}

// Both addresses are stored whatever Facturation says; only the flag CLI_ADR_FACT, 1 or 0, tells
// whether the billing one is separate. The towns differ, LYON and MARSEILLE, so a test can see
// which address was used.
void Factures::client(const QString& Code, const QString& Nom, const ParametresSql& Colonnes, bool Facturation)
{
    ParametresSql colonnes
        = {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_RAISOC"), Nom}, {QStringLiteral("COD_CIV"), QStringLiteral("PP")},
            {QStringLiteral("CIVILITE"), 1}, {QStringLiteral("CLI_REMISE"), 0.0}, {QStringLiteral("CLI_ADR_FACT"), Facturation ? 1 : 0}};
    remplacer(colonnes, Colonnes);
    inserer(QStringLiteral("CLIENT"), colonnes);
    inserer(QStringLiteral("CLI_ADR_SIEGE"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")}, {QStringLiteral("CLI_ADR2"), QString()},
            {QStringLiteral("CLI_LIEU_DIT"), QString()}, {QStringLiteral("CLI_BP"), QString()}, {QStringLiteral("CLI_CP"), QStringLiteral("69001")},
            {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")}, {QStringLiteral("CLI_PAYS"), QStringLiteral("France")}});
    inserer(QStringLiteral("CLI_ADR_FACT"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("9 quai de la Facture")},
            {QStringLiteral("CLI_CP_FACT"), QStringLiteral("13002")}, {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("MARSEILLE")},
            {QStringLiteral("CLI_PAYS_FACT"), QStringLiteral("France")}});
}

void Factures::nouveauModule()
{
    MdFactures = nullptr;
    // The old module is destroyed before the new one is built. Assigning the new one directly
    // would have both alive for a moment. Datasets opened on the old module are lost and must be
    // opened again.
    md.reset();
    md = std::make_unique<TMdFactures>();
    MdFactures = md.get();
}

// Names are compared exactly, case included. Over the defaults of document, DF_REMISE takes the
// new value at its place, while DF_MONTANT, which is not among them, is added at the end. When
// Autres repeats a name, its last value wins.
void Factures::remplacer(ParametresSql& Colonnes, const ParametresSql& Autres)
{
    for (const auto& [nom, valeur] : Autres) {
        const auto existante = std::find_if(Colonnes.begin(), Colonnes.end(), [&](const auto& c) { return c.first == nom; });
        if (existante != Colonnes.end())
            existante->second = valeur;
        else
            Colonnes.emplace_back(nom, valeur);
    }
}

double Factures::stockArticle(const QString& Code)
{
    TSStoredProc stock;
    DeclarerProcedure(stock, QStringLiteral("SpStockArticle"), QStringLiteral("STOCK_ARTICLE"));
    ExecuterProcedure(stock, {{"ART_CODE", Code}});
    return stock.ParamByName(QStringLiteral("VAL_STOCK")).AsFloat();
}

QStringList Factures::lignes(const QString& Select, const ParametresSql& Parametres)
{
    TQuery q;
    q.SetDatabase(&base());
    q.SetSQL(Select);
    for (const auto& [nom, v] : Parametres)
        q.ParamByName(nom).SetValue(v);
    q.Open();
    QStringList resultat;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList colonnes;
        // A row holding A, null and 3 reads "A - 3". An empty text is not a null: it leaves
        // nothing between its two spaces.
        for (int i = 0; i < q.FieldCount(); ++i)
            colonnes << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).AsString());
        resultat << colonnes.join(QLatin1Char(' '));
    }
    return resultat;
}

QStringList Factures::parCompte(const QString& Num)
{
    // The sums are rounded after the multiplication and cast to whole numbers, so 184.75 reads
    // 18475 and tests compare text free of decimals. A sum over nulls alone reads "-".
    return lignes(QStringLiteral("SELECT CODE_COMPTE, CAST(ROUND(SUM(MONTANT_DEBIT) * 100) AS BIGINT), CAST(ROUND(SUM(MONTANT_CREDIT) * 100) AS "
                                 "BIGINT), CAST(ROUND(SUM(BASE_HT) * 100) AS BIGINT) FROM TRANSFERT_COMPTA WHERE DF_NUM = :N GROUP BY CODE_COMPTE "
                                 "ORDER BY CODE_COMPTE"),
        {{QStringLiteral("N"), Num}});
}

// The totals are written by hand and must follow any change to the lines: 100 + 50 + 10 of
// shipping is 160.00 excluding VAT, the VAT is 20 + 2.75 + 2 = 24.75, and together they make
// 184.75.
void Factures::venteMixte(const QString& Num, const QString& Type)
{
    document(Num, Type, {{1, 100, 120, "03"}, {1, 50, 52.75, "01"}},
        {{QStringLiteral("DF_MONTANT"), 160.0}, {QStringLiteral("DF_MONTANT_TVA"), 24.75}, {QStringLiteral("DF_MONTANT_TTC"), 184.75},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_ECHEANCE"), Jour.addDays(30)},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}},
        {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0},
            {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")},
            {QStringLiteral("COMPTE_TVA_FDP"), QStringLiteral("4457110000")}, {QStringLiteral("COMPTE_COMPTA_FDP"), QStringLiteral("7085100000")},
            {QStringLiteral("REM_FDP"), QStringLiteral("F")}, {QStringLiteral("REM_FDD"), QStringLiteral("F")}});
    // Runs after document because it updates lines by number. It also gives the second line the
    // type "Biens" in place of the default "Services".
    comptes(Num, Type, 1, "Services", "7060300000", "4457110000");
    comptes(Num, Type, 2, "Biens", "7070100000", "4457130000");
}

// Sets the article type and the accounts of a line already stored; a number that matches no line
// changes nothing. A null CompteTVA is written as a database null, for a line with no VAT account.
void Factures::comptes(const QString& Num, const QString& Type, int Ligne, const char* TypeArt, const char* Compte, const char* CompteTVA)
{
    sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = :A, CODE_COMPTA = :C, COMPTE_TVA = :V WHERE DF_NUM = :N AND DF_TYPE = :T AND DF_LIG = :L"),
        {{QStringLiteral("A"), QString::fromLatin1(TypeArt)}, {QStringLiteral("C"), QString::fromLatin1(Compte)},
            {QStringLiteral("V"), CompteTVA ? QVariant(QString::fromLatin1(CompteTVA)) : QVariant()}, {QStringLiteral("N"), Num},
            {QStringLiteral("T"), Type}, {QStringLiteral("L"), Ligne}});
}

QString Factures::serie(const char* Prefixe, int Nombre)
{
    QStringList attendus;
    // Numbers are padded with zeros to five digits: the prefix "FA-2026-" and 2 give
    // "FA-2026-00001 FA-2026-00002". A Nombre of 0 gives an empty text.
    for (int i = 1; i <= Nombre; ++i)
        attendus << QStringLiteral("%1%2").arg(QLatin1String(Prefixe)).arg(i, 5, 10, QLatin1Char('0'));
    return attendus.join(QLatin1Char(' '));
}
