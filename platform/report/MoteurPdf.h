#pragma once
// The paint engine of our PDF files: each drawing call of a painter becomes the operators of the
// page's content, in points from the paper's bottom left corner; texts are glyphs of embedded font
// subsets, pictures are embedded once however often they are drawn.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QIODevice;
class QRawFont;
class TObjetsPdf;
class TPolicePdf;

class TMoteurPdf : public QPaintEngine {
public:
    TMoteurPdf();
    ~TMoteurPdf() override;

    // What begin() takes from its device, which gives it before the painter starts.
    void Preparer(QIODevice* Sortie, const QString& Titre, const QString& Createur, const QSizeF& PagePoints, double Resolution);
    // The page drawn is done, the next one starts at the size given.
    bool NouvellePage(const QSizeF& PagePoints);

    bool begin(QPaintDevice* Peripherique) override;
    bool end() override;
    void updateState(const QPaintEngineState& Etat) override;
    void drawRects(const QRectF* Rectangles, int Nombre) override;
    void drawLines(const QLineF* Lignes, int Nombre) override;
    void drawPath(const QPainterPath& Chemin) override;
    void drawPolygon(const QPointF* Points, int Nombre, PolygonDrawMode Mode) override;
    void drawPixmap(const QRectF& Cible, const QPixmap& Image, const QRectF& Source) override;
    void drawImage(const QRectF& Cible, const QImage& Image, const QRectF& Source, Qt::ImageConversionFlags Drapeaux) override;
    void drawTextItem(const QPointF& Point, const QTextItem& Texte) override;
    // A text run at its baseline's start Point, as drawTextItem takes it from a layout: the
    // characters, the font that lays them out and the width the layout gives them. For a
    // painter's layouts kept whole: the painter's state must be synced first (syncState).
    void DessinerTexte(const QPointF& Point, QStringView Texte, const QFont& Police, double Largeur);
    Type type() const override { return QPaintEngine::User; }

private:
    struct TGlyphePdf {
        TPolicePdf* police;
        quint32 glyphe;
        char32_t caractere;
        double avance; // its width, in layout pixels
        double ecart; // what the layout's place adds to it
    };

    void FinirPage();
    // The page finished last, written once its content is deflated.
    void EcrirePageEnAttente();
    // Device pixels to points from the bottom left corner.
    QPointF Place(const QPointF& Point) const;
    void AjouterPoint(const QPointF& Point);
    void AppliquerDecoupe();
    // The text object ended before any other drawing.
    void FermerTexte();
    // The stroke's colour, width, dashes, caps and joins, written when they changed; false when the pen draws nothing.
    bool AppliquerStylo();
    bool AppliquerFond();
    void CouleurFond(const QColor& Couleur);
    void Tracer(bool Remplir, bool Contour, bool PairImpair);
    void AjouterChemin(const QPainterPath& Chemin);
    // The files that draw the font's families, in their order.
    const std::vector<TPolicePdf*>& Polices(const QFont& Police);
    const std::vector<TPolicePdf*>& Chaine(const QFont& Police);
    // The font's size in pixels as drawn.
    double Taille(const QFont& Police);
    TPolicePdf* Fichier(const QRawFont& Brute);
    // The font that draws a character none of the text's families holds.
    TPolicePdf* Secours(const QFont& Police, char32_t Caractere);
    // The advance of each glyph of the text as a layout places it, kerning included; another
    // count of glyphs than of characters when the layout joined some.
    const std::vector<double>& AvancesDisposees(const QString& Texte, const QFont& Police);
    const QByteArray& Image(const QImage& Image);

    QIODevice* sortie_ = nullptr;
    bool ouvertIci_ = false; // closed at the end
    std::unique_ptr<TObjetsPdf> objets_;
    QString titre_, createur_;
    QSizeF page_;
    double echelle_ = 0.06; // points per device pixel
    int pages_ = 0; // the object of the page tree
    int ressources_ = 0;
    std::vector<int> feuilles_;
    QByteArray contenu_;
    struct TPageEnAttente {
        int flux = 0, feuille = 0;
        QByteArray dictionnaire;
        std::future<QByteArray> contenu; // deflated
    };
    std::optional<TPageEnAttente> enAttente_;

    QPen stylo_;
    QBrush fond_;
    QTransform matrice_;
    bool decoupeActive_ = false;
    QPainterPath decoupe_; // in device pixels
    int versionDecoupe_ = 0, decoupeEcrite_ = 0;
    bool decoupeOuverte_ = false;
    // What the content has set, so as to write only changes.
    QRgb fondEcrit_ = 0, traitEcrit_ = 0;
    bool fondConnu_ = false, traitConnu_ = false;
    double largeurEcrite_ = -1;
    QByteArray styleEcrit_;
    bool texteOuvert_ = false;
    std::array<double, 4> matriceTexte_{};
    QByteArray matriceEcrite_; // the numbers of matriceTexte_, as the content writes them
    TPolicePdf* policeTexte_ = nullptr;
    double tailleTexte_ = 0;

    std::vector<std::unique_ptr<TPolicePdf>> fichiers_;
    QHash<QString, std::shared_ptr<const std::vector<TPolicePdf*>>> parPolice_;
    QFont policeDerniere_;
    const std::vector<TPolicePdf*>* chaineDerniere_ = nullptr;
    QHash<QString, TPolicePdf*> parFichier_;
    QHash<QString, std::vector<double>> avancesDisposees_;
    std::vector<TGlyphePdf> glyphes_;
    std::unordered_map<qint64, QByteArray> images_;
    QByteArray dictionnaireImages_;
};
