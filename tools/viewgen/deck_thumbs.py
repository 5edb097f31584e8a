"""The deck thumbnails of the older new-game screens: "Deck_Thumbs/<code>/deckThumb_<code>_<language>" for each
expansion's deck (code: the first three letters of its name in capitals) and each of the five languages with
artwork. Each is a card of the expansion's thumbnail picture with the deck's name written in that language."""
from common import at, comp, image, node, stretch, template

LANGUAGES = ["English", "Italian", "French", "German", "Spanish"]
# The deck's name as the card prints it, by language.
NAMES = {
    "None": ["Base game", "Gioco base", "Jeu de base", "Grundspiel", "Juego base"],
    "Classic": ["Classic", "Classico", "Classique", "Klassisch", "Clásico"],
    "Wood": ["Forest", "Foresta", "Forêt", "Wald", "Bosque"],
    "Desert": ["Desert", "Deserto", "Désert", "Wüste", "Desierto"],
}
BAND = {"None": [0.878, 0.478, 0.184, 1], "Classic": [0.72, 0.27, 0.20, 1], "Wood": [0.30, 0.52, 0.26, 1],
        "Desert": [0.85, 0.66, 0.32, 1]}
WHITE = [1, 1, 1, 1]


def code(deck):
    return deck[:3].upper()


def label(value, size, color):
    return comp("Text", text=value, fontSize=size, color=color, horizontalAlignment=1, verticalAlignment=1,
                raycastTarget=False, richText=False)


def thumb(deck, language, name):
    return template(node("deckThumb_%s_%s" % (code(deck), language), stretch(),
        [image("Menu/Panel", WHITE)],
        [node("Picture", stretch(8), [image("Theme/%s/Thumb" % deck)]),
         node("Band", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 56]},
              [image("", BAND[deck])],
              [node("Name", stretch(4), [label(name, 28, WHITE)])]),
         node("Code", at(-8, -8, 84, 44, anchor=(1, 1), pivot=(1, 1)), [image("Menu/Panel", [0, 0, 0, 0.55])],
              [node("Text", stretch(), [label(code(deck), 28, WHITE)])])]))


def generate(out, root):
    for deck, names in NAMES.items():
        for language, name in zip(LANGUAGES, names):
            out.write("Deck_Thumbs/%s/deckThumb_%s_%s" % (code(deck), code(deck), language), thumb(deck, language, name))
