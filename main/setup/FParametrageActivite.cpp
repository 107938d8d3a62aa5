// The Activity and VAT pages of the settings window.
#include "FParametrage.h"

#include "CodeActivite.h"
#include "Controles.h"
#include "EditionLigne.h"
#include "CotisationsActivite.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"
#include "FieldBinder.h"
#include "MParametrage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Gives the column's content as text. The yes/no columns of these tables hold "T" or "F", so
// callers compare the result with those letters rather than with a boolean.
QString Valeur(const TDataSet& ds, const char* Colonne)
{
    return ds.FieldByName(QLatin1String(Colonne)).AsString();
}

// Puts the already created buttons of a button group into a titled box, side by side, or stacked
// when Colonne is true. The buttons change parent but stay in their QButtonGroup, so ids and
// signals keep working. Nom becomes the object name under which Activer and findChild reach the
// whole box.
QGroupBox* Groupe(const char* Nom, const QString& Titre, QButtonGroup* Boutons, QWidget* Parent, bool Colonne = false)
{
    auto* g = new QGroupBox(Titre, Parent);
    g->setObjectName(QLatin1String(Nom));
    QBoxLayout* ligne = Colonne ? static_cast<QBoxLayout*>(new QVBoxLayout(g)) : new QHBoxLayout(g);
    for (QAbstractButton* b : Boutons->buttons()) {
        b->setParent(g);
        ligne->addWidget(b);
    }
    return g;
}

// The position of a letter here is the id of its radio button in RGEntCaisse: 0 is A, 1 is T, 2 is
// C. The click handler turns an id into a letter with mid, and InitActivite goes back with
// indexOf, so the order must match the labels given to GroupeChoix.
const QString Caisses = QStringLiteral("ATC");

// Ties one period list to its label and to the column of QrParamGene that keeps its choice.
struct PeriodeEtat {
    const char* Nom;
    const char* Libelle;
    const char* Colonne;
};

// ConstruireTVA creates and binds the lists from this table and InitTVA fills them from it, so a
// new row is enough to add a report, provided the column exists in the dataset.
const PeriodeEtat PeriodesEtats[] = {
    {"CbxPerCptr", "Compte de résultat", "PER_TVA_CPTR"},
    {"CbxPerSig", "Soldes intérmédiaires de gestion", "PER_TVA_SIG"},
    {"CbxPerBilan", "Bilan", "PER_TVA_BILAN"},
    {"CbxPerBalG", "Balance générale", "PER_TVA_BALG"},
    {"CbxPerBalA", "Balance auxiliaire", "PER_TVA_BALA"},
    {"CbxPerGL", "Grand livre ", "PER_TVA_GL"},
};

} // namespace

// Builds the page and wires the rules between its choices. Simple flags are bound to columns of
// the company row. The goods, services and liberal boxes have no column: QuitterActivite folds
// them into the ACTIVITE code and InitActivite unfolds it. The handlers capture e by reference; it
// names a dataset held by md_, not a local, so it outlives this call.
void TFrmParametrage::ConstruireActivite(QWidget* Page)
{
    TSQuery& e = md_->TblEntreprise;
    auto* colonne = new QVBoxLayout(Page);
    auto* f = new QFormLayout;
    QLineEdit* debut = SaisieDate("EdDateDebutAct", Page, *entreprise_, "DT_DEBUT_ACT");
    f->addRow(QStringLiteral("Début de l'activité *"), debut);
    colonne->addLayout(f);
    QButtonGroup* caisse
        = GroupeChoix("RGEntCaisse", {QStringLiteral("Artisan "), QStringLiteral("Commerçant"), QStringLiteral("Profession libérale")}, Page);
    colonne->addWidget(Groupe("GbxEntCaisse", QStringLiteral("Activité *"), caisse, Page));

    auto* rsi = new QGroupBox(QStringLiteral("Détail de l'activité *"), Page);
    rsi->setObjectName(QStringLiteral("GBRSI"));
    auto* lrsi = new QVBoxLayout(rsi);
    for (const auto& [nom, texte] : {std::pair{"CbxRSIBiens", "Vente de marchandises - prestations d'hébergement"},
             std::pair{"CbxRSIServ", "Prestations de services de natures commerciales ou artisanales (BIC)"},
             std::pair{"CbxRSIAL", "Activités libérales (BNC)"}})
        lrsi->addWidget(Case(nom, QString::fromUtf8(texte), rsi));
    colonne->addWidget(rsi);
    auto* cipav = new QGroupBox(QStringLiteral("Précisions sur l'activité *"), Page);
    cipav->setObjectName(QStringLiteral("GBCIPAV"));
    auto* lcipav = new QVBoxLayout(cipav);
    lcipav->addWidget(Case("CbxCIPAVBiens", QStringLiteral("Vente de marchandises - prestations d'hébergement"), cipav));
    lcipav->addWidget(Case("CbxCIPAVAL", QStringLiteral("Activités libérales (BNC)"), cipav));
    QButtonGroup* principale = GroupeChoix("RGCIPAVActivitePrinc", {QStringLiteral("Oui "), QStringLiteral("Non")}, cipav);
    lcipav->addWidget(Groupe("GbxCIPAVActivitePrinc", QStringLiteral("Activité principale"), principale, cipav));
    QCheckBox* reglementee = Case("CbxProfRglt", QStringLiteral("Profession réglementée"), cipav);
    // Besides the binding, this box has a click handler further down that rewrites the SSI
    // columns.
    entreprise_->Bind(reglementee, QStringLiteral("PROF_REGLEMENTEE"));
    lcipav->addWidget(reglementee);
    colonne->addWidget(cipav);

    const std::pair<const char*, const char*> cases[] = {
        {"CbxSSI", "Rattachement à la SSI"},
        {"CbxACCRE", "Bénéficiaire de l'ACRE ou de l'exonération de début d'activité"},
        {"CbxEntDom", "Entreprise située dans un département d'Outre-mer, à Saint-Martin ou à Saint-Barthélemy"},
        {"CbxEntMGR", "Entreprise située en Guadeloupe, Martinique ou Réunion"},
        {"CbxAlsace", "Entreprise domiciliée en Alsace"},
        {"CbxMoselle", "Entreprise domiciliée en Moselle"},
        {"CbxPrevLib", "Versement libératoire de l'impôt"},
        {"CbxCGA", "Membre d'une association agréée, le règlement par chèque est accepté"},
    };
    // Parallel to cases: entry i is the column bound to box i, so both arrays must be changed
    // together and in the same order.
    const char* colonnes[] = {"SSI", "ACCRE", "ENT_DOM", "ENT_MGR", "ENT_ALSACE", "ENT_MOSELLE", "PREV_LIB", "CGA"};
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QCheckBox* c = Case(cases[i].first, QString::fromUtf8(cases[i].second), Page);
        entreprise_->Bind(c, QLatin1String(colonnes[i]));
        colonne->addWidget(c);
    }
    auto* annee = new QFormLayout;
    QLineEdit* anneeSSI = Saisie("EdAnneeRattachementSSI", Page);
    anneeSSI->setMaxLength(4);
    entreprise_->Bind(anneeSSI, QStringLiteral("ANNEE_SSI"));
    annee->addRow(Libelle("LblAnneeRattachementSSI", QStringLiteral("Année de rattachement à la SSI"), Page), anneeSSI);
    colonne->addLayout(annee);
    QPushButton* aide = Bouton("BtnAideChoixActivite", QStringLiteral("Aide Choix Activité"), Page);
    // The help page is looked up next to the executable and opened by the desktop's default
    // application.
    connect(aide, &QPushButton::clicked, this,
        [] { QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Aide_Choix_Activites.htm"))); });
    colonne->addWidget(aide);
    colonne->addStretch();

    // idClicked comes from a user's click and not from setChecked, so InitActivite can select a
    // button without running these resets.
    connect(caisse, &QButtonGroup::idClicked, this, [this, &e](int id) {
        const QString lettre = Caisses.mid(id, 1);
        EcrireLigne(e, "ENT_CAISSE", lettre);
        const bool liberale = lettre == QLatin1String("C");
        // The boxes of the kind of activity being left are unticked, because QuitterActivite hands
        // both sets to CalculCodeActivite whichever one is visible. For an artisan or trader the
        // SSI and main activity columns also go back to "F".
        if (!liberale) {
            EcrireLigne(e, "SSI", QStringLiteral("F"));
            EcrireLigne(e, "ENT_CIPAV_PRINC", QStringLiteral("F"));
            for (const char* c : {"CbxCIPAVBiens", "CbxCIPAVAL"})
                findChild<QCheckBox*>(QLatin1String(c))->setChecked(false);
        } else {
            for (const char* c : {"CbxRSIBiens", "CbxRSIServ", "CbxRSIAL"})
                findChild<QCheckBox*>(QLatin1String(c))->setChecked(false);
        }
        Activer(QStringLiteral("CbxSSI"), liberale);
        const QDateTime debut = e.FieldByName(QStringLiteral("DT_DEBUT_ACT")).AsDateTime();
        // A missing or invalid start date counts as not being in 2018 or later, so the automatic
        // attachment is skipped until a date is known.
        const bool depuis2018 = debut.isValid() && debut.date() >= QDate(2018, 1, 1);
        if (liberale && depuis2018) {
            EcrireLigne(e, "SSI", QStringLiteral("T"));
            EcrireLigne(e, "ANNEE_SSI", 2018);
        }
        // Tested after the writes above, because they may just have set SSI to "T". A liberal
        // profession started in 2015 gets the year field only if SSI already holds "T"; one
        // started in 2019 gets it in either case.
        for (const char* c : {"EdAnneeRattachementSSI", "LblAnneeRattachementSSI"})
            Activer(QLatin1String(c), liberale && (depuis2018 || Valeur(e, "SSI") == QLatin1String("T")));
        findChild<QWidget*>(QStringLiteral("GBRSI"))->setVisible(!liberale);
        findChild<QWidget*>(QStringLiteral("GBCIPAV"))->setVisible(liberale);
    });
    // Services and liberal activities exclude each other for artisans and traders.
    const auto exclusif = [this, &e](const char* coche, const char* autre) {
        // Reacts to clicked, which setChecked does not emit, so unticking the other box cannot
        // come back here. As these boxes have no column of their own, the handler calls
        // EditerLigne on the row itself.
        connect(findChild<QCheckBox*>(QLatin1String(coche)), &QCheckBox::clicked, this, [this, &e, autre](bool c) {
            EditerLigne(e);
            if (c)
                findChild<QCheckBox*>(QLatin1String(autre))->setChecked(false);
        });
    };
    exclusif("CbxRSIServ", "CbxRSIAL");
    exclusif("CbxRSIAL", "CbxRSIServ");
    // Goods can be combined with the other choices, so these two boxes exclude nothing.
    for (const char* c : {"CbxRSIBiens", "CbxCIPAVBiens"})
        connect(findChild<QCheckBox*>(QLatin1String(c)), &QCheckBox::clicked, this, [&e] { EditerLigne(e); });
    // Ticking the liberal activity makes it the main one by default: the column takes "T" and the
    // button with id 0, "Oui", is selected. Unticking writes "F", selects "Non" and disables the
    // question. The button is set by hand because nothing binds this group to its column.
    connect(findChild<QCheckBox*>(QStringLiteral("CbxCIPAVAL")), &QCheckBox::clicked, this, [this, &e, principale](bool c) {
        EcrireLigne(e, "ENT_CIPAV_PRINC", QLatin1String(c ? "T" : "F"));
        Activer(QStringLiteral("GbxCIPAVActivitePrinc"), c);
        if (auto* b = principale->button(c ? 0 : 1))
            b->setChecked(true);
    });
    connect(principale, &QButtonGroup::idClicked, this, [&e](int id) { EcrireLigne(e, "ENT_CIPAV_PRINC", QLatin1String(id == 0 ? "T" : "F")); });
    // Shortens the wiring of the handlers below. The helpers that follow are locals, so the
    // handlers that need them capture copies.
    const auto clic = [this](const char* nom, auto action) { connect(findChild<QCheckBox*>(QLatin1String(nom)), &QCheckBox::clicked, this, action); };
    // Asks the user to confirm a choice already made: a refusal writes "F" to the column, an
    // agreement leaves it as it is.
    const auto confirmer = [&e](const char* colonne, const QString& question) {
        if (!MessageDlgInfoAsk(question, QStringLiteral("Confirmez-vous votre saisie ?")))
            EcrireLigne(e, colonne, QStringLiteral("F"));
    };
    // The start-up exemption and the overseas location exclude each other. Unticking it makes the
    // overseas box available again, but CbxEntMGR also needs ENT_DOM at "T", since it narrows down
    // the overseas choice.
    clic("CbxACCRE", [this, &e](bool c) {
        if (c)
            EcrireLigne(e, "ENT_DOM", QStringLiteral("F"));
        Activer(QStringLiteral("CbxEntDom"), !c);
        Activer(QStringLiteral("CbxEntMGR"), !c && Valeur(e, "ENT_DOM") == QLatin1String("T"));
    });
    // Ticking overseas drops the exemption with its start date and both mainland regions, Alsace
    // and Moselle. Unticking drops ENT_MGR, which has no meaning without ENT_DOM.
    clic("CbxEntDom", [this, &e](bool c) {
        Activer(QStringLiteral("CbxEntMGR"), c);
        Activer(QStringLiteral("CbxACCRE"), !c);
        if (c) {
            for (const char* col : {"ACCRE", "ENT_ALSACE", "ENT_MOSELLE"})
                EcrireLigne(e, col, QStringLiteral("F"));
            EcrireLigne(e, "DATE_DEB_ACCRE", QVariant());
        } else {
            EcrireLigne(e, "ENT_MGR", QStringLiteral("F"));
        }
    });
    // The first n characters of the company's postcode, read at the time of the click so that an
    // address changed meanwhile counts. An empty postcode gives an empty text, which matches no
    // prefix and therefore leads to the question.
    const auto cp = [&e](int n) { return Valeur(e, "ENT_CP").left(n); };
    clic("CbxEntMGR", [&e, cp, confirmer](bool c) {
        if (!c)
            return;
        EcrireLigne(e, "ENT_ALSACE", QStringLiteral("F"));
        EcrireLigne(e, "ENT_MOSELLE", QStringLiteral("F"));
        // Three characters are needed to tell the overseas departments apart: 97110 gives "971"
        // and passes, 97300 gives "973" and asks for confirmation.
        if (!QStringList{QStringLiteral("971"), QStringLiteral("972"), QStringLiteral("974")}.contains(cp(3)))
            confirmer("ENT_MGR",
                QStringLiteral("ATTENTION, le code postal de l'adresse de votre entreprise ne correspond pas aux départements de la "
                               "Guadeloupe, de la Martinique ou de la Réunion"));
    });
    // Makes the click handler of a mainland region; Alsace and Moselle differ just by column,
    // excluded column, postcode prefixes and question. The handler holds its own copies of these,
    // as it runs long after this function has returned.
    const auto region = [this, &e, cp, confirmer](const char* colonne, const char* autre, const QStringList& prefixes, const QString& question) {
        return [this, &e, cp, confirmer, colonne, autre, prefixes, question](bool c) {
            if (!c)
                return;
            EcrireLigne(e, autre, QStringLiteral("F"));
            // A mainland region contradicts an overseas location, so both overseas flags are
            // cleared. CbxACCRE is enabled again because ticking CbxEntDom had disabled it.
            if (Valeur(e, "ENT_DOM") == QLatin1String("T")) {
                EcrireLigne(e, "ENT_DOM", QStringLiteral("F"));
                EcrireLigne(e, "ENT_MGR", QStringLiteral("F"));
                Activer(QStringLiteral("CbxACCRE"), true);
            }
            // Two characters identify the department here: 67000 gives "67", accepted for Alsace,
            // while 57000 gives "57" and is accepted for Moselle.
            if (!prefixes.contains(cp(2)))
                confirmer(colonne, question);
        };
    };
    clic("CbxAlsace",
        region("ENT_ALSACE", "ENT_MOSELLE", {QStringLiteral("67"), QStringLiteral("68")},
            QStringLiteral("ATTENTION, le code postal de l'adresse de votre entreprise ne correspond pas aux départements de l'Alsace")));
    clic("CbxMoselle",
        region("ENT_MOSELLE", "ENT_ALSACE", {QStringLiteral("57")},
            QStringLiteral("ATTENTION, le code postal de l'adresse de votre entreprise ne correspond pas au département de la Moselle")));
    clic("CbxPrevLib", [&e](bool c) {
        if (!c)
            return;
        const QString confirmation = QStringLiteral("Confirmez-vous votre saisie ?");
        // Writes the user's answer straight into PREV_LIB. Holding confirmation by reference works
        // because the lambda is called within this handler and not kept.
        const auto demander = [&e, &confirmation](const QString& question) {
            EcrireLigne(e, "PREV_LIB", QLatin1String(MessageDlgInfoAsk(question, confirmation) ? "T" : "F"));
        };
        demander(QStringLiteral("Pour prétendre au prélèvement libératoire, vous devez avoir opté pour le régime micro-social simplifié et avoir un "
                                "revenu fiscal de référence n'excédant pas 27 794 € par part de quotient familial en 2020"));
        if (Valeur(e, "ENT_DOM") == QLatin1String("T"))
            demander(
                QStringLiteral("Pour les auto-entreprises situées dans les DOM, le prélèvement libératoire n'est possible qu'à l'issue de la période "
                               "d'exonération, si vous cochez cette case le montant des cotisations sera valorisé à 0 pendant la période "
                               "d'exonération."));
    });
    connect(reglementee, &QCheckBox::clicked, this, [this, &e](bool c) {
        const QDateTime debut = e.FieldByName(QStringLiteral("DT_DEBUT_ACT")).AsDateTime();
        const bool avant2018 = !debut.isValid() || debut.date() <= QDate(2018, 1, 1);
        // A regulated profession is not attached to the SSI. Unticking with a start date of 15
        // March 2020 attaches it again, with 2020 as the year; with no date, or an earlier one,
        // the choice is left to the user through CbxSSI.
        if (c) {
            EcrireLigne(e, "SSI", QStringLiteral("F"));
        } else if (!avant2018) {
            EcrireLigne(e, "SSI", QStringLiteral("T"));
            EcrireLigne(e, "ANNEE_SSI", debut.date().year());
        }
        Activer(QStringLiteral("CbxSSI"), !c && avant2018);
        // The year stays closed whichever way the box goes: it is either irrelevant or has just
        // been derived from the start date. Where the user may choose, ticking CbxSSI opens it.
        for (const char* n : {"EdAnneeRattachementSSI", "LblAnneeRattachementSSI"})
            Activer(QLatin1String(n), false);
    });
    // The year has a meaning just for an attached company, so the field and its label follow the
    // box.
    connect(findChild<QCheckBox*>(QStringLiteral("CbxSSI")), &QCheckBox::clicked, this, [this](bool c) {
        Activer(QStringLiteral("EdAnneeRattachementSSI"), c);
        Activer(QStringLiteral("LblAnneeRattachementSSI"), c);
    });
}

// Shows the stored row on the page. The click handlers do not run when boxes are set from code, so
// the method repeats the enabling and hiding itself. It also writes to the row where stored values
// disagree with the rules.
void TFrmParametrage::InitActivite()
{
    TSQuery& e = md_->TblEntreprise;
    // Does nothing while the company dataset is closed or before the page has been built, which
    // the absence of GBRSI reveals.
    if (!e.Active() || findChild<QWidget*>(QStringLiteral("GBRSI")) == nullptr)
        return;
    Activer(QStringLiteral("CbxEntMGR"), Valeur(e, "ENT_DOM") == QLatin1String("T"));
    const QString lettre = Valeur(e, "ENT_CAISSE");
    auto* caisse = findChild<QButtonGroup*>(QStringLiteral("RGEntCaisse"));
    // The empty letter is tested first because indexOf finds an empty text at position 0, which
    // would select the first button for a company that has not chosen yet. An unknown letter gives
    // -1 as well.
    const int index = lettre.isEmpty() ? -1 : int(Caisses.indexOf(lettre));
    if (index >= 0)
        caisse->button(index)->setChecked(true);
    const bool liberale = lettre == QLatin1String("C");
    // With no letter chosen both detail boxes stay hidden.
    findChild<QWidget*>(QStringLiteral("GBRSI"))->setVisible(index >= 0 && !liberale);
    findChild<QWidget*>(QStringLiteral("GBCIPAV"))->setVisible(liberale);
    const int activite = e.FieldByName(QStringLiteral("ACTIVITE")).AsInteger();
    const auto cocher = [this](const char* nom, bool c) { findChild<QCheckBox*>(QLatin1String(nom))->setChecked(c); };
    if (lettre == QLatin1String("A") || lettre == QLatin1String("T")) {
        for (const char* c : {"CbxSSI", "EdAnneeRattachementSSI", "LblAnneeRattachementSSI"})
            Activer(QLatin1String(c), false);
        // Written only when it differs, so that showing a row that is already consistent does not
        // modify it.
        if (Valeur(e, "ENT_CIPAV_PRINC") != QLatin1String("F"))
            EcrireLigne(e, "ENT_CIPAV_PRINC", QStringLiteral("F"));
        // Artisan and trader codes run from 0 to 34 with a last digit of 0 to 4; the tens do not
        // matter for these boxes. Code 23 ticks services alone, code 12 ticks goods and liberal. A
        // code outside this pattern leaves the boxes untouched.
        if (activite >= 0 && activite <= 34 && activite % 10 <= 4) {
            // The last digit says what is sold: goods, goods and services, goods and liberal,
            // services, liberal.
            const int detail = activite % 10;
            cocher("CbxRSIBiens", detail <= 2);
            cocher("CbxRSIServ", detail == 1 || detail == 3);
            cocher("CbxRSIAL", detail == 2 || detail == 4);
        }
        return;
    }
    if (!liberale)
        return;
    const bool reglementee = Valeur(e, "PROF_REGLEMENTEE") == QLatin1String("T");
    const QDateTime debut = e.FieldByName(QStringLiteral("DT_DEBUT_ACT")).AsDateTime();
    const bool depuis2018 = debut.isValid() && debut.date() >= QDate(2018, 1, 1);
    // Sets the SSI box and the year field with its label together, so that the cases below read as
    // a small table of who may edit what.
    const auto activerSSI = [this](bool caseSSI, bool annee) {
        Activer(QStringLiteral("CbxSSI"), caseSSI);
        for (const char* c : {"EdAnneeRattachementSSI", "LblAnneeRattachementSSI"})
            Activer(QLatin1String(c), annee);
    };
    // The order of the tests matters. A regulated profession locks both, whatever SSI holds.
    // Otherwise an unattached company may tick the box, and an attached one that started before
    // 2018, or has no valid date, may change both.
    if (reglementee) {
        activerSSI(false, false);
    } else if (Valeur(e, "SSI") != QLatin1String("T")) {
        activerSSI(true, false);
    } else if (!depuis2018) {
        activerSSI(true, true);
    } else {
        // Since 2018 a liberal profession starts attached to the SSI, in the year it starts.
        EcrireLigne(e, "SSI", QStringLiteral("T"));
        EcrireLigne(e, "ANNEE_SSI", debut.date().year());
        activerSSI(false, false);
    }
    const int detail = activite % 10;
    // Liberal codes end in 5, 6 or 7 and go up to 67: 5 is goods, 6 is goods and liberal, 7 is
    // liberal. Code 46 therefore ticks both boxes. For other codes, a negative one included, the
    // method stops and leaves the boxes alone.
    if (detail < 5 || detail > 7 || activite > 67)
        return;
    cocher("CbxCIPAVBiens", detail <= 6);
    cocher("CbxCIPAVAL", detail >= 6);
    // The main activity question makes sense only when a liberal activity is among those ticked,
    // hence the same test as for CbxCIPAVAL.
    Activer(QStringLiteral("GbxCIPAVActivitePrinc"), detail >= 6);
    findChild<QButtonGroup*>(QStringLiteral("RGCIPAVActivitePrinc"))
        ->button(Valeur(e, "ENT_CIPAV_PRINC") == QLatin1String("T") ? 0 : 1)
        ->setChecked(true);
    // The first code of each family is attached to the SSI, the last one is not.
    if (activite <= 7 && Valeur(e, "SSI") != QLatin1String("T"))
        EcrireLigne(e, "SSI", QStringLiteral("T"));
    else if (activite >= 65 && Valeur(e, "SSI") != QLatin1String("F"))
        EcrireLigne(e, "SSI", QStringLiteral("F"));
    // After the filter on the last digit, the codes that tick this box are 45 to 47 and 55 to 57.
    cocher("CbxProfRglt", activite >= 45 && activite <= 57);
}

bool TFrmParametrage::QuitterActivite()
{
    TSQuery& e = md_->TblEntreprise;
    const QString lettre = Valeur(e, "ENT_CAISSE");
    const bool liberale = lettre == QLatin1String("C");
    // The unbound boxes are read from the screen, while the regulated and SSI flags come from the
    // row. The letter is passed along with both sets of boxes. A negative result means that no
    // code fits.
    const int code = CalculCodeActivite(lettre, Coche(QStringLiteral("CbxRSIBiens")), Coche(QStringLiteral("CbxRSIServ")),
        Coche(QStringLiteral("CbxRSIAL")), Coche(QStringLiteral("CbxCIPAVBiens")), Coche(QStringLiteral("CbxCIPAVAL")),
        Coche(QStringLiteral("CbxEntDom")), Valeur(e, "PROF_REGLEMENTEE") == QLatin1String("T"), Valeur(e, "SSI") == QLatin1String("T"));
    if (code < 0) {
        // Puts the tree back on the Activity entry and the focus on the first box of the visible
        // group before the message appears, so the user can correct the choice on closing it.
        const auto noeuds = TreeView->findItems(QStringLiteral("Activité"), Qt::MatchExactly);
        if (!noeuds.isEmpty())
            TreeView->setCurrentItem(noeuds.first());
        FocusControle(findChild<QWidget*>(QLatin1String(liberale ? "CbxCIPAVBiens" : "CbxRSIBiens")));
        MessageDlgErreur(QStringLiteral("Vous n'avez pas précisé votre activité, veuillez vérifier votre saisie"));
        return false;
    }
    // Passes the new code to the shared company object when there is one.
    if (Entreprise != nullptr)
        Entreprise->SetActivite(code);
    TValeursCotisations valeurs = ValeursCotisations(e);
    // The row may still hold the previous code, since ACTIVITE is written further down, so the new
    // one is put in by hand before the rates are recalculated.
    valeurs.Activite = code;
    md_->RecalculerTaux(valeurs);
    if (e.FieldByName(QStringLiteral("ACTIVITE")).AsInteger() != code)
        EcrireLigne(e, "ACTIVITE", code);
    return true;
}

// Works on two datasets: the company row holds the VAT liability, its date and the default rate,
// while the general settings hold the management, the regime and the report periods. The radio
// groups and the default rate list are not bound; handlers write them and InitTVA reads them back.
void TFrmParametrage::ConstruireTVA(QWidget* Page)
{
    TSQuery& e = md_->TblEntreprise;
    TSQuery& g = md_->QrParamGene;
    auto* colonne = new QVBoxLayout(Page);
    QCheckBox* assujetti = Case("CbxAssujettiTVA", QStringLiteral("Redevable de la TVA"), Page);
    entreprise_->Bind(assujetti, QStringLiteral("ASSUJETTI_TVA"));
    colonne->addWidget(assujetti);
    auto* f = new QFormLayout;
    QLineEdit* date = SaisieDate("EdDateAssujettiTVA", Page, *entreprise_, "DATE_ASSUJETTI_TVA");
    date->setToolTip(QStringLiteral("Saisir le 1er jour du mois"));
    f->addRow(Libelle("LblDateAssujettiTVA", QStringLiteral("Date assujettissement"), Page), date);
    colonne->addLayout(f);
    QButtonGroup* gestion = GroupeChoix("RGApplicTVA", {QStringLiteral("Débits"), QStringLiteral("Encaissements")}, Page);
    colonne->addWidget(Groupe("GbxApplicTVA", QStringLiteral("Gestion de la TVA sur les ventes *"), gestion, Page));
    QButtonGroup* regime = GroupeChoix("RGRegimeTVA",
        {QStringLiteral("Régime Simplifié d'Imposition  (Déclaration  CA12 - Annuelle)"),
            QStringLiteral("Régime mini réel (Déclaration CA3 - Trimestrielle)"),
            QStringLiteral("Régime mini réel ou Régime réel normal (Déclaration CA3 - Mensuelle)")},
        Page);
    // Stacked in a column, unlike the group above, as the three labels are long.
    colonne->addWidget(Groupe("GbxRegimeTVA", QStringLiteral("Régime de TVA"), regime, Page, true));
    auto* defaut = new QComboBox(Page);
    defaut->setObjectName(QStringLiteral("EdTVA"));
    auto* ftva = new QFormLayout;
    ftva->addRow(QStringLiteral("TVA par défaut"), defaut);
    colonne->addLayout(ftva);
    auto* periodes = new QGroupBox(QStringLiteral("Période par défaut pour les états comptables"), Page);
    auto* fper = new QFormLayout(periodes);
    for (const PeriodeEtat& p : PeriodesEtats) {
        auto* liste = new QComboBox(periodes);
        liste->setObjectName(QLatin1String(p.Nom));
        // Bound while still empty; InitTVA supplies the periods to choose from.
        generaux_->Bind(liste, QLatin1String(p.Colonne));
        fper->addRow(QString::fromUtf8(p.Libelle), liste);
    }
    colonne->addWidget(periodes);
    colonne->addStretch();

    // A company that is not liable has no liability date, so it is cleared, and the dependent
    // controls are closed.
    connect(assujetti, &QCheckBox::clicked, this, [this, &e](bool c) {
        if (!c)
            EcrireLigne(e, "DATE_ASSUJETTI_TVA", QVariant());
        for (const char* n : {"EdDateAssujettiTVA", "LblDateAssujettiTVA", "GbxApplicTVA", "GbxRegimeTVA"})
            Activer(QLatin1String(n), c);
    });
    connect(gestion, &QButtonGroup::idClicked, this, [&g](int id) { EcrireLigne(g, "GESTION_TVA", QLatin1String(id == 0 ? "D" : "E")); });
    // Three buttons are stored in two columns: 0 gives "R" with an empty period, 1 gives "F" with
    // "Trimestrielle", 2 gives "F" with "Mensuelle". InitTVA compares with these exact words, so
    // they must change in both places.
    connect(regime, &QButtonGroup::idClicked, this, [&g](int id) {
        EcrireLigne(g, "REGIME_TVA", QLatin1String(id == 0 ? "R" : "F"));
        EcrireLigne(g, "PERIODE_TVA", id == 0 ? QString() : QLatin1String(id == 1 ? "Trimestrielle" : "Mensuelle"));
    });
    // activated is emitted for a user's choice and not when InitTVA fills the list, so loading
    // writes nothing. What is stored is the item's data, the DF_TYPE_TVA code, not the label
    // shown.
    connect(defaut, &QComboBox::activated, this, [this, &e, defaut](int) { EcrireLigne(e, "TVA_DEFAULT", defaut->currentData()); });
}

// Fills the lists and sets the controls from both datasets; it needs them open and otherwise
// leaves the page as it is.
void TFrmParametrage::InitTVA()
{
    TSQuery& e = md_->TblEntreprise;
    TSQuery& g = md_->QrParamGene;
    if (!e.Active() || !g.Active())
        return;
    // Closing and reopening runs the query again, so the lists show the periods as they are now.
    md_->QrPeriode.Close();
    md_->QrPeriode.Open();
    QStringList libelles;
    for (md_->QrPeriode.First(); !md_->QrPeriode.Eof(); md_->QrPeriode.Next())
        libelles << Valeur(md_->QrPeriode, "DIF_LIB");
    for (const PeriodeEtat& p : PeriodesEtats) {
        auto* liste = findChild<QComboBox*>(QLatin1String(p.Nom));
        // Clearing and refilling changes the current index and emits signals. The list is bound to
        // a column, so they are blocked to keep the reload from passing for a choice by the user.
        const QSignalBlocker silence(liste);
        liste->clear();
        liste->addItems(libelles);
        // A stored period that is no longer among the labels gives -1, and the list shows no
        // selection.
        liste->setCurrentIndex(liste->findText(Valeur(g, p.Colonne)));
    }
    auto* defaut = findChild<QComboBox*>(QStringLiteral("EdTVA"));
    defaut->clear();
    for (md_->QrTVA.First(); !md_->QrTVA.Eof(); md_->QrTVA.Next())
        defaut->addItem(Valeur(md_->QrTVA, "DF_TVA_LIB"), Valeur(md_->QrTVA, "DF_TYPE_TVA"));
    // Looks up the stored code in the item data rather than the label; an unknown code leaves the
    // list without a selection.
    defaut->setCurrentIndex(defaut->findData(Valeur(e, "TVA_DEFAULT")));
    const bool assujetti = Valeur(e, "ASSUJETTI_TVA") == QLatin1String("T");
    for (const char* n : {"EdDateAssujettiTVA", "LblDateAssujettiTVA", "GbxApplicTVA", "GbxRegimeTVA"})
        Activer(QLatin1String(n), assujetti);
    if (!assujetti)
        return;
    const QString gestion = Valeur(g, "GESTION_TVA");
    // Any other content, such as an empty column, leaves the group as it was instead of assuming a
    // default.
    if (gestion == QLatin1String("D") || gestion == QLatin1String("E"))
        findChild<QButtonGroup*>(QStringLiteral("RGApplicTVA"))->button(gestion == QLatin1String("D") ? 0 : 1)->setChecked(true);
    const QString periode = Valeur(g, "PERIODE_TVA");
    // Reverses the coding of the regime handler. "R" gives 0 whatever the period, "F" with
    // "Mensuelle" gives 2, and a regime with no recognised period gives -1, so no button is
    // selected.
    const int regime = Valeur(g, "REGIME_TVA") == QLatin1String("R") ? 0
        : periode == QLatin1String("Trimestrielle")                  ? 1
        : periode == QLatin1String("Mensuelle")                      ? 2
                                                                     : -1;
    if (regime >= 0)
        findChild<QButtonGroup*>(QStringLiteral("RGRegimeTVA"))->button(regime)->setChecked(true);
    md_->QrTransfertCompta.Close();
    md_->QrTransfertCompta.Open();
    // Once accounting postings exist the VAT status can no longer change.
    const bool libre = md_->QrTransfertCompta.IsEmpty();
    // This point is reached only for a liable company, so enabling the dependent controls when
    // there are no postings does not undo the closing done above for the others.
    for (const char* n : {"EdDateAssujettiTVA", "LblDateAssujettiTVA", "GbxApplicTVA", "GbxRegimeTVA", "CbxAssujettiTVA"})
        Activer(QLatin1String(n), libre);
}
