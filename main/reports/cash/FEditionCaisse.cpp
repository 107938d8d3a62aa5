/*
 * Builds the list report common to the cash statements, then completes it each time printing
 * starts. The constructor creates bands and labels; the BeforePrint handler fills in the dates,
 * lines up the period, applies the colours and finally calls AvantImpression for the derived
 * class. Work that depends on the final type size is left to that handler, because AgrandirPourPdf
 * may run after this constructor.
 */
#include "FEditionCaisse.h"

#include "DataSet.h"

TFrmEditionCaisse::TFrmEditionCaisse(const QString& TitreRapport, const QString& Entete, TDataSet& Lignes, std::span<const TColonne> Colonnes,
    const QString& Debut, const QString& Fin, bool NoirEtBlanc, const QColor& Couleur)
    : NoirEtBlanc(NoirEtBlanc)
    , debut_(Debut)
    , fin_(Fin)
    , couleur_(Couleur)
{
    Rapport.ReportTitle = TitreRapport;
    Rapport.Font = QFont(QStringLiteral("Arial"), 9);
    // This comes before the bands are looked up by name below: the results of Bande are
    // dereferenced without a test.
    ConstruireListe(Rapport, Entete, &Lignes, Colonnes, QStringLiteral("Edité le "));
    TQRBand& entete = *Rapport.Bande(QStringLiteral("QrBandTitre"));
    entete.Height = 62;
    // The two date labels start empty and receive their text in BeforePrint. Their left edge of 0
    // is provisional too.
    for (const auto& [nom, texte] : {std::pair{"LblPeriode", "Période sélectionnée du :"}, std::pair{"LblDateDu", ""}, std::pair{"LblAu", "au"},
             std::pair{"LblDateAu", ""}}) {
        TQRLabel& l = entete.Ajouter<TQRLabel>(QString::fromLatin1(nom));
        l.SetBounds(0, 38, 0, 16);
        l.SetAutoSize(true);
        l.SetCaption(QString::fromUtf8(texte));
    }
    // The handler keeps this, so the object must stay where it was built; the deleted copy
    // operations ensure that.
    Rapport.BeforePrint = [this](TQuickRep&) {
        RemplirPiedListe(Rapport);
        Rapport.Composant<TQRLabel>(QStringLiteral("LblDateDu"))->SetCaption(debut_);
        Rapport.Composant<TQRLabel>(QStringLiteral("LblDateAu"))->SetCaption(fin_);
        // One after the other, in the type they print in: a larger type pushes the next along.
        int gauche = 0;
        for (const char* nom : {"LblPeriode", "LblDateDu", "LblAu", "LblDateAu"}) {
            TQRLabel* l = Rapport.Composant<TQRLabel>(QString::fromLatin1(nom));
            l->Left = gauche;
            // Each label starts 5 after the end of the one before: with widths of 140 and 60, the
            // start date is at 145 and "au" at 210.
            gauche += l->Width + 5;
        }
        ColorerTexte(Rapport.Composant<TQRLabel>(QStringLiteral("LblTitre")), this->NoirEtBlanc, couleur_);
        TQRBand& colonnes = *Rapport.Bande(QStringLiteral("QrBandColonnes"));
        // White captions on the member's colour, or black on white; band and cells take the same
        // background so that no cell stands out.
        colonnes.Color = this->NoirEtBlanc ? QColor(Qt::white) : couleur_;
        for (const auto& c : colonnes.Composants())
            if (auto* cellule = dynamic_cast<TQRCustomLabel*>(c.get())) {
                cellule->Color = colonnes.Color;
                cellule->FontColor = this->NoirEtBlanc ? QColor(Qt::black) : QColor(Qt::white);
            }
        // Called at printing and not from the constructor, where a virtual call would not reach
        // the derived class's version.
        AvantImpression();
    };
}

TFrmEditionCaisse::~TFrmEditionCaisse() = default;

void TFrmEditionCaisse::AgrandirPourPdf()
{
    for (const QString& bande :
        {QStringLiteral("QrBandTitre"), QStringLiteral("QrBandColonnes"), QStringLiteral("QrBandDetail"), QStringLiteral("QrBandResume")})
        if (TQRBand* b = Rapport.Bande(bande)) {
            b->Height += 4;
            for (const auto& c : b->Composants())
                if (auto* texte = dynamic_cast<TQRCustomLabel*>(c.get()); texte != nullptr && texte->Name() != QLatin1String("LblTitre")) {
                    texte->SetFontSize(texte->Font().pointSize() + 2);
                    texte->Height += 3;
                }
        }
}
