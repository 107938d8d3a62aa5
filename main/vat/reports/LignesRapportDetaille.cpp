/*
 * Converts report rows to lines of the CSV file and back. On the way out, ChampsRapportDetaille
 * makes the texts, OctetsLigneRapportDetaille joins and encodes them, and TFichierRapportDetaille
 * writes them; LireFichierRapportDetaille undoes the encoding and the split. No quoting is used,
 * so a field must never contain the separator.
 */
#include "LignesRapportDetaille.h"

#include "AppSettings.h"
#include "FormatNombre.h"
#include "UClasses.h"
#include "UPaiCom1.h"
#include "Windows1252.h"

namespace {

// The three sections serve positive, negative and zero values in turn.
const QString FormatTaux = QStringLiteral("#0.00%;-#0.00%;'");
const QString FormatMontantFichier = QStringLiteral("#####0.00;-#####0.00;'");

// A text as the row buffer stores it: cut to its field's width, its separators made blanks.
QString Texte(const QString& Valeur, int Taille)
{
    // Cut first, then replaced one character for one, so the width still holds.
    QString texte = Valeur.left(Taille);
    for (QChar& c : texte)
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return texte;
}

// Rounded first: a balance left at a few thousandths is written as a zero, empty.
QString Montant(double Valeur)
{
    // 0.004 becomes 0 and takes the zero section, while 0.006 becomes 0.01 and is written.
    return FormatFloat(FormatMontantFichier, arrondi(Valeur, 2));
}

} // namespace

QString EnteteRapportDetaille()
{
    return QStringLiteral("Ligne;Date;Type;N°;Description;Client;Libellé TVA;Taux TVA;Mnt HT;Montant;Solde");
}

QStringList ChampsRapportDetaille(const TLigneRapportDetaille& Ligne)
{
    // The order must match EnteteRapportDetaille and the column numbers the grid uses. TexteTaux
    // does not pass through Texte, so it must come without a separator.
    return {Texte(Ligne.Case, 50), Ligne.Date.toString(QStringLiteral("dd/MM/yyyy")), Texte(Ligne.TypeOpe, 20), QString::number(Ligne.Numero),
        Texte(Ligne.Description, 100), Texte(Ligne.Client, 64), Texte(Ligne.LibelleTVA, 100),
        Ligne.AvecTaux ? (Ligne.TexteTaux.isEmpty() ? FormatFloat(FormatTaux, Ligne.Taux) : Ligne.TexteTaux) : QString(),
        Ligne.AvecTaux ? Montant(Ligne.MontantHT) : QString(), Montant(Ligne.Montant), Montant(Ligne.Solde)};
}

QByteArray OctetsLigneRapportDetaille(const QStringList& Champs)
{
    return VersAnsi(Champs.join(QLatin1Char(';'))) + QByteArrayLiteral("\r\n");
}

QString FichierRapportDetaille()
{
    return DossierDonnees() + QStringLiteral("rapport-detaille-tva.csv");
}

TFichierRapportDetaille::TFichierRapportDetaille(const QString& Chemin)
    : fichier_(Chemin)
{
    if (!fichier_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErreurEntreeSortie(fichier_.errorString());
}

void TFichierRapportDetaille::AjouterLigneFichier(const QStringList& Champs)
{
    const QByteArray ligne = OctetsLigneRapportDetaille(Champs);
    // A short write counts as a failure, just like the -1 of an error.
    if (fichier_.write(ligne) != ligne.size())
        throw ErreurEntreeSortie(fichier_.errorString());
}

std::vector<QStringList> LireFichierRapportDetaille(const QString& Chemin)
{
    QFile fichier(Chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw ErreurEntreeSortie(fichier.errorString());
    std::vector<QStringList> lignes;
    // "a;b\r\n" splits into "a;b\r" and an empty piece: the first loses its CR, the second is
    // skipped. Empty fields are kept by the split on ";", so columns stay aligned.
    for (const QByteArray& ligne : fichier.readAll().split('\n'))
        if (!ligne.isEmpty())
            lignes.push_back(DepuisAnsi(ligne.endsWith('\r') ? ligne.chopped(1) : ligne).split(QLatin1Char(';')));
    return lignes;
}
