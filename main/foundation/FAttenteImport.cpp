#include "FAttenteImport.h"

#include "FormatNombre.h"

namespace {

QString Compteur(int Valeur)
{
    return FormatFloat(QStringLiteral("### ##0;### ##0;0"), Valeur).trimmed();
}

} // namespace

TFrmAttenteImport::TFrmAttenteImport(const QString& Titre, const std::array<QString, 4>& Libelles)
    : TAttentePourcentage(QSize(464, 256), nullptr)
{
    setObjectName(QStringLiteral("FrmAttenteImport"));
    setWindowTitle(QStringLiteral("Veuillez patienter quelques instants..."));
    SLabel1 = NouveauLabel(QStringLiteral("SLabel1"), Titre, QRect(8, 8, 448, 40), Qt::AlignCenter);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(20, 56, 424, 22);
    PlacerBarre(ProgressBar);
    int haut = 88;
    const auto ligne = [&](QLabel*& Libelle, const char* NomLibelle, const QString& Texte, const char* Nom) {
        Libelle = NouveauLabel(QString::fromLatin1(NomLibelle), Texte, QRect(20, haut, 300, 22), Qt::AlignLeft | Qt::AlignVCenter);
        QLabel* valeur = NouveauLabel(QString::fromLatin1(Nom), Compteur(0), QRect(330, haut, 70, 22), Qt::AlignRight | Qt::AlignVCenter);
        haut += 26;
        return valeur;
    };
    LblInsert = ligne(SLabel2, "SLabel2", Libelles[0], "LblInsert");
    LblUpdate = ligne(SLabel3, "SLabel3", Libelles[1], "LblUpdate");
    LblErrors = ligne(SLabel4, "SLabel4", Libelles[2], "LblErrors");
    LblInfos = ligne(SLabel5, "SLabel5", Libelles[3], "LblInfos");
    NouveauLabel(QString(), QStringLiteral("Nombre de lignes du fichier traitées"), QRect(20, haut, 300, 22), Qt::AlignLeft | Qt::AlignVCenter);
    LblAvancement = NouveauLabel(QStringLiteral("LblAvancement"), Compteur(0), QRect(330, haut, 70, 22), Qt::AlignRight | Qt::AlignVCenter);
    NouveauLabel(QString(), QStringLiteral("/"), QRect(402, haut, 10, 22), Qt::AlignCenter);
    LblTotal = NouveauLabel(QStringLiteral("LblTotal"), Compteur(0), QRect(412, haut, 50, 22), Qt::AlignLeft | Qt::AlignVCenter);
    SetupProgress(100);
}

void TFrmAttenteImport::Compter(int Crees, int MisAJour, int Erreurs, int Informations, int Traites, int Total)
{
    LblInsert->setText(Compteur(Crees));
    LblUpdate->setText(Compteur(MisAJour));
    LblErrors->setText(Compteur(Erreurs));
    LblInfos->setText(Compteur(Informations));
    LblAvancement->setText(Compteur(Traites));
    LblTotal->setText(Compteur(Total));
    repaint();
}
