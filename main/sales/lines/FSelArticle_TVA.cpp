/*
 * Lets the user pick one article and tariff row for a line with VAT, then settles the sales
 * account that goes with it. SelectArticle_TVA runs the picker modally, copies the current row
 * through LireArticleChoisi and looks up the account from the tariff's VAT code and the kind of
 * product. When the row does not tell the kind of goods, a small question box asks for it. The
 * caller's structure is written last, after the account step.
 */
#include "FSelArticle_TVA.h"

#include "BoutonVerre.h"
#include "ChargesTarifs.h"
#include "ControlesParNom.h"
#include "FSelection.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The picker's figures that hang on the rates.
const std::initializer_list<const char*> chiffresSelection = {"ART_PRIX_VENTE", "MARGE_NETTE"};

} // namespace

// The query text keeps its %1 for the base class, which puts the conditions there. The left join
// keeps an article without a tariff in the list, with its T columns null. The search columns carry
// their table alias because ART_CODE exists in both tables.
TFrmSelArticles_TVA::TFrmSelArticles_TVA(int, QWidget* parent)
    : TFrmSelArticlesBase(QStringLiteral("FrmSelArticles_TVA"), QStringLiteral("Sélection de l'article ou de la prestation"),
        QStringLiteral("Select A.ART_CODE, A.ART_DESIGNATION, A.ART_PRIX_ACHAT, A.TYPE_ART, A.DF_NB_LIG, A.ART_LIBCOURT, A.FOU_CODE, "
                       "A.ART_REF_FOURNISSEUR, A.ART_STOCK, A.ART_STOCK_LIMITE, A.ART_GESTION_STOCK, A.INT_CODE, A.SERV_PERS, A.UNIT_J_H, "
                       "A.ART_FACTURABLE, A.UNITE, A.ART_LIEN_WEB, A.FAMILLE, A.SOUS_FAMILLE, A.CODE_COMPTA_VENTE, A.DF_TYPE_TVA_ACHAT, "
                       "A.TYPE_BIENS, A.SAP_CODE_NATURE, A.SAP_CODE_ACTIVITE, A.SAP_API_TIERS, A.NB_HEURES_FORFAIT, A.SP_DESCRIPTION_SAP, "
                       "A.ART_FRAIS_MNT, A.ART_PRIX_REVIENT, A.ART_FRAIS_POURC, A.ECO_PART, "
                       "T.DF_TYPE_TVA, T.ART_PRIX_BRUT, T.ART_TAR_DEFAUT, T.ART_TAR_ID, T.ART_TAR_LIB, T.MNT_A_ZERO, T.MNT_TVA, T.MNT_TTC, "
                       "T.APPLIQUER_FORFAIT, T.ART_PRIX_FORFAIT, T.PRIX_REVIENT, ")
            + ColonnesStockees(QStringLiteral("T"), chiffresSelection)
            + QStringLiteral(" From ARTICLES A Left Join ART_TARIF T On T.ART_CODE = A.ART_CODE%1 Order By A.ART_CODE, T.ART_TAR_LIB"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("Référence"), 110}, {QStringLiteral("ART_LIBCOURT"), QStringLiteral("Libellé"), 200},
            {QStringLiteral("FAMILLE"), QStringLiteral("Famille"), 70}, {QStringLiteral("SOUS_FAMILLE"), QStringLiteral("Sous-Famille"), 80},
            {QStringLiteral("ART_TAR_LIB"), QStringLiteral("Tarif"), 130},
            {QStringLiteral("ART_PRIX_ACHAT"), QStringLiteral("Prix Achat HT (€)"), 100, ftFloat},
            {QStringLiteral("ART_PRIX_BRUT"), QStringLiteral("Prix Vente HT (€)"), 100, ftFloat},
            {QStringLiteral("MARGE_NETTE"), QStringLiteral("Marge (%)"), 80, ftFloat, 0, fkCalculated},
            {QStringLiteral("MNT_TVA"), QStringLiteral("TVA (€)"), 80, ftFloat},
            {QStringLiteral("MNT_TTC"), QStringLiteral("Prix Vente TTC (€)"), 100, ftFloat}},
        {{"EdRechArticle", QStringLiteral("A.ART_CODE"), 15}, {"EdRechLib", QStringLiteral("A.ART_LIBCOURT"), 30},
            {"EdRechFamille", QStringLiteral("A.FAMILLE"), 7}, {"EdRechSousFamille", QStringLiteral("A.SOUS_FAMILLE"), 7}},
        parent)
{
    // Takes the same list of figures that ColonnesStockees put into the query text, so the
    // selected columns and the calculated ones stay in step.
    CalculerChargesTarifs(*QrSelect, chiffresSelection);
    // The base constructor has already created these boxes from the table above; they are found
    // again by object name, so a name changed in one place only would give a null pointer here.
    EdRechFamille = findChild<QLineEdit*>(QStringLiteral("EdRechFamille"));
    EdRechSousFamille = findChild<QLineEdit*>(QStringLiteral("EdRechSousFamille"));
    TaillerFenetre(*this, {1100, 600});
}

namespace {

// Modal question on the kind of product, asked when the article does not tell it. The answer is
// not the kind itself but the account found for it, left in Compte.
class TFrmSelChoixProduit : public QDialog {
public:
    explicit TFrmSelChoixProduit(const QString& TypeTVA)
        : typeTVA_(TypeTVA)
    {
        setObjectName(QStringLiteral("FrmSelChoixProduit"));
        setWindowTitle(QStringLiteral("Sélection du type de produit"));
        // The customised frame asks for a title only, so there is no close button; Esc still
        // rejects the dialog and leaves Compte empty.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto* texte = new QLabel(QStringLiteral("Sélection du type de produits : <B>produit fini (fabrication) </B>ou <B> revente de produit "
                                                "(sans transformation) </B>"),
            this);
        texte->setWordWrap(true);
        choix_ = Nomme<QGroupBox>(this, "RgCompta");
        choix_->setToolTip(QStringLiteral("Sélectionner \"Vente de produits finis\", si cet article est fabriqué par votre entreprise, "
                                          "sélectionnez \"Vente de marchandises\" dans le cas ou vous revendez des produits sans y effectuer "
                                          "de transformation"));
        auto* options = new QVBoxLayout(choix_);
        const char* const noms[] = {"RbProduitsFinis", "RbMarchandises"};
        const QString libelles[] = {QStringLiteral("Vente de produits finis (fabrication)"), QStringLiteral("Vente de marchandises (revente)")};
        for (int i = 0; i < 2; ++i) {
            auto* bouton = Nomme<QRadioButton>(choix_, noms[i]);
            bouton->setText(libelles[i]);
            // The button id is the loop index, and Valider relies on it: 0 is finished goods, 1 is
            // resold goods. No button is checked at the start, so the user has to make the choice.
            groupe_.addButton(bouton, i);
            options->addWidget(bouton);
        }
        auto* valider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
        connect(valider, &QPushButton::clicked, this, [this] { Valider(); });
        auto* colonne = new QVBoxLayout(this);
        colonne->addWidget(texte);
        colonne->addWidget(choix_);
        colonne->addWidget(valider, 0, Qt::AlignRight);
        if (ParamGeneraux != nullptr)
            AfficherHint(this, ParamGeneraux->WAppBulleAide());
    }

    // Filled by Valider just before the dialog is accepted, and read by ChoisirTypeProduit once
    // exec has returned.
    QString Compte;

private:
    void Valider()
    {
        const int choix = groupe_.checkedId();
        // checkedId gives -1 while no button is checked; the dialog then stays open with the focus
        // back on the choices.
        if (choix < 0) {
            MessageDlgErreur(QStringLiteral("Le choix du type de produit est obligatoire, veuillez vérifier votre saisie"));
            choix_->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Id 0 asks for the account of kind "P" and id 1 for that of kind "M", the same letters
        // SelectArticle_TVA uses when the article tells its kind.
        MdBaseFactDev->RechCompteArticleTVA(typeTVA_, choix == 0 ? QStringLiteral("P") : QStringLiteral("M"), Compte);
        accept();
    }

    QString typeTVA_;
    QGroupBox* choix_;
    QButtonGroup groupe_;
};

} // namespace

QString ChoisirTypeProduit(const QString& TypeTVA)
{
    TFrmSelChoixProduit question(TypeTVA);
    return question.exec() == QDialog::Accepted ? question.Compte : QString();
}

// Runs the picker, then chooses the account in three ways: services use the letter "S", goods of a
// known type use "P" or "M", and other goods go through ChoisirTypeProduit.
bool SelectArticle_TVA(int Option, TArticleChoisi& Choix)
{
    const auto fiche = std::make_unique<TFrmSelArticles_TVA>(Option);
    if (fiche->exec() != QDialog::Accepted)
        return false;
    // A local copy is filled first, so a cancelled picker leaves the caller's Choix as it was.
    TArticleChoisi choix;
    LireArticleChoisi(*fiche, choix);
    const TSQuery& l = *fiche->QrSelect;
    // LireArticleChoisi leaves the code empty when the list has no row; there is then no article
    // to find an account for.
    if (!choix.Code.isEmpty()) {
        if (l.FieldByName(QStringLiteral("TYPE_ART")).AsString() == QLatin1String("Services")) {
            MdBaseFactDev->RechCompteArticleTVA(choix.TypeTVA, QStringLiteral("S"), choix.CompteVente);
        } else {
            const TField& biens = l.FieldByName(QStringLiteral("TYPE_BIENS"));
            // Null becomes -1 to keep it apart from 0, which stands for finished goods. So 0 gives
            // "P", 1 gives "M", and null or another value such as 2 opens the question.
            const int type = biens.IsNull() ? -1 : biens.AsInteger();
            if (type == 0 || type == 1)
                MdBaseFactDev->RechCompteArticleTVA(choix.TypeTVA, type == 0 ? QStringLiteral("P") : QStringLiteral("M"), choix.CompteVente);
            else
                choix.CompteVente = ChoisirTypeProduit(choix.TypeTVA);
        }
    }
    // Reached even when the product question was not confirmed: the article is still returned,
    // with an empty CompteVente.
    Choix = choix;
    return true;
}
