/*
 * Shows an article import as it runs, in a fixed layout built once by the constructor. The import
 * drives it through the TVueImportArticles callbacks: Avancer moves the bar, Compter rewrites the
 * counters, MontrerLog opens the log in a modal window. The counter labels start from zero and use
 * the same number format throughout.
 */
#include "FAttenteImportProduit.h"

#include "FMemoImport.h"
#include "FormatNombre.h"

namespace {

QString Compteur(int Valeur)
{
    return FormatFloat(QStringLiteral("### ##0;### ##0;0"), Valeur);
}

} // namespace

// Origine is not handed to the base class; it is kept only for the log window.
TFrmAttenteImportProduit::TFrmAttenteImportProduit(QWidget* Origine)
    : TAttentePourcentage(QSize(464, 230), nullptr)
    , origine_(Origine)
{
    setObjectName(QStringLiteral("FrmAttenteImportProduit"));
    setWindowTitle(QStringLiteral("Veuillez patienter quelques instants..."));
    LblTitre = NouveauLabel(
        QStringLiteral("LblTitre"), QStringLiteral("Traitement du fichier Articles/Prestations"), QRect(8, 8, 448, 40), Qt::AlignCenter);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(20, 56, 424, 22);
    PlacerBarre(ProgressBar);
    int haut = 88;
    // Adds one caption and value row, then moves haut down by 26, so the four calls land at 88,
    // 114, 140 and 166 and leave haut at 192. The order of the calls is therefore the order on
    // screen.
    const auto ligne = [&](const char* Nom, const char* Libelle) {
        NouveauLabel(QString(), QString::fromUtf8(Libelle), QRect(20, haut, 300, 22), Qt::AlignLeft | Qt::AlignVCenter);
        QLabel* valeur = NouveauLabel(QString::fromLatin1(Nom), Compteur(0), QRect(330, haut, 70, 22), Qt::AlignRight | Qt::AlignVCenter);
        haut += 26;
        return valeur;
    };
    LblInsert = ligne("LblInsert", "Articles/Prestations créés");
    LblUpdate = ligne("LblUpdate", "Articles/Prestations mis à jour");
    LblErrors = ligne("LblErrors", "Erreurs dans le fichier importé");
    LblAvancement = ligne("LblAvancement", "Nombre de lignes du fichier traitées");
    // haut already points below the last row, so haut - 26 (192 - 26 = 166) puts the slash and the
    // total beside LblAvancement.
    NouveauLabel(QString(), QStringLiteral("/"), QRect(402, haut - 26, 10, 22), Qt::AlignCenter);
    LblTotal = NouveauLabel(QStringLiteral("LblTotal"), Compteur(0), QRect(412, haut - 26, 50, 22), Qt::AlignLeft | Qt::AlignVCenter);
    // The import never fills this pair: it stays hidden.
    SLabel5 = NouveauLabel(
        QStringLiteral("SLabel5"), QStringLiteral("Articles/Prestations en erreur"), QRect(20, haut, 300, 22), Qt::AlignLeft | Qt::AlignVCenter);
    LblInfos = NouveauLabel(QStringLiteral("LblInfos"), QString(), QRect(330, haut, 70, 22), Qt::AlignRight | Qt::AlignVCenter);
    SLabel5->hide();
    LblInfos->hide();
    Progress(0);
}

void TFrmAttenteImportProduit::Avancer(int Pourcent)
{
    StepProgress(Pourcent);
}

void TFrmAttenteImportProduit::Compter(const TCompteursImport& Compteurs, int Total)
{
    LblInsert->setText(Compteur(Compteurs.Crees));
    LblUpdate->setText(Compteur(Compteurs.MisAJour));
    LblErrors->setText(Compteur(Compteurs.Erreurs));
    LblAvancement->setText(Compteur(Compteurs.Traites));
    LblTotal->setText(Compteur(Total));
    // repaint() draws at once, so the counts show even while the caller keeps the event loop busy.
    repaint();
}

void TFrmAttenteImportProduit::MontrerLog(const QString& Log)
{
    FrmMemoImport = new TFrmMemoImport(origine_, Log, QStringLiteral("Résultat de l'importation des articles/prestations"));
    FrmMemoImport->exec();
}
