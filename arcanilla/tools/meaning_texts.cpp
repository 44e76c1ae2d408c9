/*
 * Builds the Spanish meaning text for one card in one position of a reading. kCards gives each of
 * 22 cards an upright and a reversed Sense: phrase fragments plus a Leaning. The per-spread
 * Position tables (kHerradura, kCruz, kDeseo) hold one capture-free lambda per position, which
 * stitches those fragments into sentences and uses byLeaning to choose closing remarks.
 * meaningText turns a value into card number and orientation, picks the Sense and the Position,
 * builds a heading with cardName, word-wraps heading and body at 60 characters and joins them with
 * CRLF.
 */
#include "meaning_texts.h"

#include "card_faces.h"

#include <QStringList>
#include <array>

namespace arcanilla::tools {
namespace {

// How a Sense bends the fixed sentences: byLeaning, inFavour and against pick one of three remarks
// from it. It is set per orientation, so a reversed Sense is not always Against; some entries pair
// an Against upright with a For reversed.
enum class Leaning { Against = -1, Mixed = 0, For = 1 };

// What a card says in one orientation.
struct Sense {
    // Starts with its article so de() and a() can contract a leading "el " into "del" or "al"; it
    // is also spliced in directly after verbs such as "trae" or "señala".
    const char* theme;    // a noun phrase: "la iniciativa, la habilidad y ..."
    // Must read as a finite verb phrase after "usted", since the templates write "usted " followed
    // by this text.
    const char* attitude; // follows "usted": "siente ganas de ..."
    // Completes "una persona ...", so it may be a list of adjectives or a relative clause
    // beginning with "que".
    const char* person;   // follows "una persona": "hábil, despierta y ..."
    // Spliced after "anuncia", "puede esperar" and "le reserva", so it has to work as a direct
    // object in all three.
    const char* outlook;  // a noun phrase: what is coming
    // Used whole after ". " and, through c(), lower-cased after a colon; it ends with its own full
    // stop, so templates put a space after it and never a period.
    const char* advice;   // a whole sentence
    Leaning leaning;
};

// One card, with its two orientations; meaningText selects upright for values up to 22 and
// reversed above.
struct Card {
    // Appended to the heading after ", " only for reversed values, so its gender and number have
    // to agree with the card's name.
    const char* reversedWord; // "invertido", "invertida", "invertidos"
    Sense upright;
    Sense reversed;
};

// Indexed by card number minus one in meaningText, so the position of each entry sets which card
// number it describes; at() throws for numbers outside 1 to 22.
const std::array<Card, 22> kCards{{
    {"invertido",
     {"la iniciativa, la habilidad y el comienzo de algo nuevo",
      "siente ganas de emprender algo propio y confía en sus capacidades",
      "hábil, despierta y con facilidad de palabra",
      "un buen comienzo, en el que sus recursos darán fruto si los pone en juego",
      "Confíe en lo que sabe hacer y dé el primer paso sin esperar más.", Leaning::For},
     {"la falta de confianza, los planes que no arrancan y el riesgo de engaño",
      "duda de sus propias fuerzas y teme no estar a la altura",
      "capaz pero dispersa, que a veces se pierde en palabras", "retrasos y proyectos que tardarán en despegar",
      "Desconfíe de las promesas fáciles y ordene sus ideas antes de actuar.", Leaning::Against}},
    {"invertida",
     {"la intuición, el conocimiento oculto y la paciencia",
      "guarda para sí lo que siente y escucha con atención su voz interior", "reservada, intuitiva y sabia",
      "la revelación de algo que hoy permanece oculto",
      "Escuche su intuición, estudie el asunto con calma y no revele todavía sus planes.", Leaning::For},
     {"los secretos, la desconfianza y la intuición desoída",
      "se encierra en su silencio y le cuesta fiarse de los demás",
      "desconfiada, callada en exceso y poco dispuesta a abrirse", "malentendidos por cosas que no se dicen a tiempo",
      "Hable con claridad y no calle lo que de verdad importa.", Leaning::Against}},
    {"invertida",
     {"la fecundidad, la abundancia y la capacidad de crear",
      "vive un momento de plenitud y tiene ganas de dar forma a sus ideas", "creativa, cálida y generosa",
      "un tiempo fértil en el que lo que siembre crecerá",
      "Cuide lo que ha empezado, dele tiempo y exprese sin miedo lo que siente.", Leaning::For},
     {"el estancamiento, la dependencia y la creatividad bloqueada",
      "se siente sin fuerzas para crear y busca en otros la seguridad que le falta",
      "generosa en exceso, que descuida sus propias necesidades",
      "un periodo de frutos escasos si no cambia de actitud",
      "Recupere su independencia y vuelva a ocuparse de lo que le hace crecer.", Leaning::Against}},
    {"invertido",
     {"la autoridad, el orden y la estabilidad", "quiere tener el control de la situación y actúa con firmeza",
      "firme, responsable y con dotes de mando", "estabilidad y logros sólidos, fruto del esfuerzo constante",
      "Organícese, ponga límites claros y mantenga su palabra.", Leaning::For},
     {"la rigidez, el autoritarismo y la pérdida de control",
      "se siente sin apoyo y reacciona con dureza ante lo que no controla",
      "testaruda, dominante y poco dispuesta a ceder", "choques con la autoridad y planes que se tambalean",
      "Ceda donde pueda y no confunda la firmeza con la terquedad.", Leaning::Against}},
    {"invertido",
     {"el consejo sabio, la tradición y la fe", "busca una guía y respeta lo que le han enseñado",
      "prudente, respetuosa con las normas y buena consejera",
      "la ayuda de alguien con experiencia y un compromiso formal",
      "Pida consejo a quien sabe más que usted y siga los cauces establecidos.", Leaning::For},
     {"el mal consejo, el dogmatismo y las normas que ahogan",
      "siente que las normas le ahogan y desconfía de los consejos que recibe",
      "rebelde ante la autoridad, o bien demasiado sujeta a lo establecido",
      "consejos equivocados y compromisos que no se cumplen",
      "Piense por su cuenta y no acepte sin más lo que otros le dicen.", Leaning::Against}},
    {"invertidos",
     {"el amor, la atracción y una elección importante",
      "tiene el corazón dividido y sabe que ha llegado la hora de elegir",
      "afectuosa, sensible y guiada por el corazón", "una elección acertada y una relación que se refuerza",
      "Elija con el corazón, pero sin cerrar los ojos, y sea fiel a lo que decida.", Leaning::For},
     {"la indecisión, la tentación y el desacuerdo en la pareja", "duda entre dos caminos y teme equivocarse al elegir",
      "indecisa, que se deja llevar por las apariencias", "desencuentros y una decisión que se aplaza demasiado",
      "No deje que otros elijan por usted: tome una decisión y asúmala.", Leaning::Against}},
    {"invertido",
     {"el avance, la victoria y la voluntad firme", "se siente con fuerza para avanzar y no piensa detenerse",
      "decidida, enérgica y segura de su rumbo", "un triunfo merecido, y viajes o cambios que le llevan hacia delante",
      "Mantenga el rumbo, dirija sus energías hacia un solo fin y no mire atrás.", Leaning::For},
     {"el rumbo perdido, las prisas y la falta de dominio",
      "siente que los acontecimientos le arrastran y que ha perdido el rumbo",
      "impaciente, que quiere llegar antes de saber adónde va",
      "retrasos, contratiempos en los viajes y esfuerzos mal dirigidos",
      "Frene, recupere el control y decida hacia dónde quiere ir.", Leaning::Against}},
    {"invertida",
     {"el equilibrio, la justicia y las decisiones razonadas", "busca lo justo y quiere pesar bien cada paso",
      "recta, ecuánime y de juicio claro", "una solución justa, y asuntos legales o papeles que se resuelven bien",
      "Actúe con honradez, revise bien los papeles y dé a cada cual lo que le corresponde.", Leaning::For},
     {"el desequilibrio, la injusticia y los pleitos", "siente que no le tratan con justicia y le cuesta ser imparcial",
      "severa en sus juicios, o bien indecisa ante lo que es justo",
      "trámites que se complican y decisiones que no le favorecen",
      "Evite los pleitos si puede y no se juzgue con más dureza de la necesaria.", Leaning::Against}},
    {"invertido",
     {"la reflexión, la prudencia y la búsqueda interior",
      "necesita retirarse un tiempo para pensar y encontrar sus propias respuestas",
      "reflexiva, paciente y amiga de la soledad",
      "un periodo de calma que le traerá claridad, aunque los resultados tarden",
      "Tómese su tiempo, reflexione en silencio y no se precipite.", Leaning::Mixed},
     {"el aislamiento, la soledad no deseada y la desconfianza",
      "vive su soledad como un peso y se aparta de quienes podrían ayudarle",
      "retraída, que se aísla más de lo que le conviene", "un tiempo de soledad y de asuntos que avanzan muy despacio",
      "Salga de su encierro y deje que los demás le ayuden.", Leaning::Against}},
    {"invertida",
     {"los cambios de la suerte y los ciclos que empiezan", "presiente que algo va a cambiar y quiere aprovecharlo",
      "adaptable, optimista y abierta a lo que venga", "un giro de la fortuna a su favor y oportunidades inesperadas",
      "Aproveche el momento: la ocasión no se presenta dos veces.", Leaning::For},
     {"la mala racha, los contratiempos y lo que no depende de usted",
      "siente que la suerte le da la espalda y que no puede hacer nada",
      "que se resigna con facilidad ante los reveses",
      "un periodo de altibajos que, como todo ciclo, también terminará",
      "No luche contra lo inevitable; prepárese para cuando la rueda vuelva a girar.", Leaning::Against}},
    {"invertida",
     {"la fuerza interior, el valor y el dominio de uno mismo",
      "tiene el valor necesario para afrontar la situación con serenidad", "valiente, serena y de gran fortaleza",
      "la superación de un obstáculo gracias a su constancia",
      "Actúe con firmeza pero con suavidad: la paciencia vence donde la fuerza no llega.", Leaning::For},
     {"la debilidad, el miedo y los impulsos sin control",
      "se siente sin fuerzas y teme no poder con lo que se le viene encima",
      "insegura, que a veces se deja dominar por sus impulsos",
      "cansancio y obstáculos que parecerán mayores de lo que son",
      "Cuide su salud, recupere fuerzas y no se deje llevar por la ira.", Leaning::Against}},
    {"invertido",
     {"la espera, el sacrificio y una nueva forma de ver las cosas",
      "siente que todo está en suspenso y acepta esperar", "paciente, generosa y capaz de sacrificarse por los demás",
      "una pausa necesaria, tras la cual verá el asunto con otros ojos",
      "Cambie el punto de vista: lo que hoy parece una pérdida puede ser una ganancia.", Leaning::Mixed},
     {"los sacrificios inútiles, el estancamiento y la resistencia al cambio",
      "siente que tiene las manos atadas y se resiste a soltar lo que ya no le sirve",
      "que se sacrifica sin recibir nada a cambio", "esperas sin fruto si no se decide a cambiar",
      "Deje de esperar lo que no llega y suelte lo que le ata.", Leaning::Against}},
    {"invertida",
     {"el final de una etapa y la transformación", "sabe en el fondo que algo debe terminar para que empiece lo nuevo",
      "capaz de cerrar etapas y de empezar de nuevo", "un cambio profundo: algo termina para dejar paso a algo mejor",
      "Acepte el final de lo que ya ha cumplido su tiempo y prepare el terreno para lo nuevo.", Leaning::Mixed},
     {"el miedo al cambio y lo que se resiste a terminar", "se aferra a lo conocido aunque ya no le haga feliz",
      "apegada al pasado, a la que le cuestan los cambios",
      "un cambio que llegará tarde y con más esfuerzo del necesario",
      "No prolongue lo que ya ha terminado: cuanto antes lo acepte, antes podrá avanzar.", Leaning::Against}},
    {"invertida",
     {"la armonía, la moderación y la paciencia", "busca la calma y el término medio en todo lo que hace",
      "equilibrada, conciliadora y paciente", "la reconciliación y una mejora lenta pero segura",
      "Busque el término medio, una con paciencia lo que parece opuesto y evite los excesos.", Leaning::For},
     {"el desequilibrio, los excesos y la impaciencia", "vive con inquietud y le cuesta encontrar el equilibrio",
      "impaciente, que pasa de un extremo a otro", "tensiones y desacuerdos si no modera sus reacciones",
      "Modérese, descanse y no quiera resolverlo todo de golpe.", Leaning::Against}},
    {"invertido",
     {"la tentación, las ataduras y la pasión", "siente una atracción muy fuerte que no termina de dominar",
      "apasionada, ambiciosa y de gran magnetismo", "tentaciones, ganancias materiales y lazos difíciles de romper",
      "Disfrute sin perder la cabeza y no se deje atar por lo que le domina.", Leaning::Against},
     {"la liberación de una atadura y el fin de una dependencia",
      "empieza a ver con claridad lo que le ataba y quiere liberarse", "que está aprendiendo a decir que no",
      "la ruptura de un lazo que le pesaba y una sensación de alivio",
      "Termine de romper con lo que le hace daño: ya tiene la fuerza para hacerlo.", Leaning::For}},
    {"invertida",
     {"la ruptura brusca, la sorpresa y la caída de lo que parecía firme", "siente que sus seguridades se tambalean",
      "que atraviesa un momento de sacudidas y cambios forzosos",
      "un cambio repentino que derriba lo viejo y obliga a empezar de nuevo",
      "No se aferre a lo que se derrumba: sobre los escombros se construye mejor.", Leaning::Against},
     {"la amenaza que se evita y los cambios que se aplazan",
      "intuye que algo tiene que cambiar, pero intenta retrasarlo",
      "prudente ante el peligro, aunque a veces en exceso",
      "un golpe menor del que temía, o un cambio aplazado que acabará llegando",
      "Corrija ahora lo que falla, antes de que la situación se lo imponga.", Leaning::Mixed}},
    {"invertida",
     {"la esperanza, la inspiración y la protección", "mira al futuro con esperanza y confianza",
      "optimista, generosa y llena de ilusión", "la realización de una esperanza y una etapa de paz",
      "Confíe en el futuro y comparta sus ilusiones con quienes le quieren.", Leaning::For},
     {"el desánimo, las ilusiones perdidas y la falta de fe",
      "ha perdido la ilusión y duda de que las cosas puedan mejorar", "desanimada, que espera poco de la vida",
      "esperas y pequeñas decepciones antes de que vuelva la ilusión",
      "No renuncie a sus sueños: ajústelos a la realidad y siga adelante.", Leaning::Against}},
    {"invertida",
     {"la incertidumbre, la imaginación y lo que no se ve con claridad",
      "siente inquietud ante lo que no comprende y se deja llevar por la imaginación",
      "imaginativa, sensible e impresionable", "confusión pasajera y algún engaño que conviene descubrir a tiempo",
      "No tome decisiones importantes hasta ver claro y desconfíe de las apariencias.", Leaning::Against},
     {"la verdad que sale a la luz y los miedos que se disipan", "empieza a ver con claridad lo que antes le confundía",
      "que se va librando de sus miedos", "el descubrimiento de la verdad y el fin de una confusión",
      "Afronte sus temores: ahora puede ver el asunto tal como es.", Leaning::For}},
    {"invertido",
     {"el éxito, la alegría y la claridad", "vive un momento de alegría y de energía", "alegre, franca y generosa",
      "éxito, reconocimiento y felicidad compartida", "Muéstrese tal como es y comparta su alegría: es su momento.",
      Leaning::For},
     {"el éxito a medias, el orgullo y la alegría empañada", "se siente menos feliz de lo que aparenta",
      "vanidosa a ratos, que necesita el aplauso de los demás", "logros que llegan tarde o que no lucen como esperaba",
      "No deje que el orgullo le ciegue y valore lo que ya ha conseguido.", Leaning::Mixed}},
    {"invertido",
     {"la renovación, el despertar y las segundas oportunidades",
      "siente la llamada de un cambio y quiere responder a ella", "que sabe renacer de sus cenizas",
      "una buena noticia, un reencuentro o una segunda oportunidad",
      "Haga balance de lo vivido y atrévase a empezar una etapa nueva.", Leaning::For},
     {"los remordimientos, las dudas y las decisiones aplazadas",
      "se reprocha errores del pasado y no se decide a pasar página", "demasiado exigente consigo misma",
      "noticias que se retrasan y oportunidades que se escapan por indecisión",
      "Perdónese lo pasado y no deje escapar la oportunidad cuando llegue.", Leaning::Against}},
    {"invertido",
     {"la realización, el éxito completo y la culminación de un ciclo", "siente que ha llegado adonde quería llegar",
      "completa, segura de sí misma y en armonía con su entorno",
      "la culminación de sus esfuerzos, el éxito y quizá un viaje",
      "Recoja los frutos y celebre lo conseguido antes de empezar algo nuevo.", Leaning::For},
     {"lo que queda sin terminar y el éxito que se retrasa",
      "siente que le falta algo para completar lo que ha empezado",
      "a la que le cuesta dar por terminado lo que empieza",
      "un final que se retrasa y metas que se alcanzan solo a medias",
      "Termine lo que tiene empezado antes de lanzarse a nuevas aventuras.", Leaning::Mixed}},
    {"invertido",
     {"la libertad, la aventura y lo imprevisto", "tiene ganas de libertad y de lanzarse a lo desconocido",
      "espontánea, libre e imprevisible", "un viaje, una aventura o un cambio de vida inesperado",
      "Déjese llevar por su espíritu libre, pero mire bien dónde pisa.", Leaning::Mixed},
     {"la imprudencia, el desorden y las decisiones alocadas", "actúa sin pensar y huye de sus responsabilidades",
      "imprudente, inconstante y fácil de distraer", "errores por falta de previsión y planes que se desbaratan",
      "Piense antes de actuar y no deje las cosas a medias.", Leaning::Against}},
}};

// Every table string holds accented letters as UTF-8 source literals, so they are decoded as UTF-8
// and not as Latin-1.
QString u(const char* text) { return QString::fromUtf8(text); }

// "de" and "a" before a phrase, joined with its article where Spanish asks for it.
QString de(const QString& phrase)
{
    // Only a lower-case leading "el " contracts: "el avance, ..." gives "del avance, ...", while
    // "la iniciativa, ..." gives "de la iniciativa, ...". mid(3) drops exactly the three
    // characters of "el ".
    return phrase.startsWith(QStringLiteral("el ")) ? QStringLiteral("del ") + phrase.mid(3)
                                                    : QStringLiteral("de ") + phrase;
}
QString a(const QString& phrase)
{
    // Same rule as de(): "el rumbo perdido, ..." gives "al rumbo perdido, ..." and "los secretos,
    // ..." gives "a los secretos, ...".
    return phrase.startsWith(QStringLiteral("el ")) ? QStringLiteral("al ") + phrase.mid(3)
                                                    : QStringLiteral("a ") + phrase;
}

// Picks one of three literals by leaning and decodes it as UTF-8. The empty string after the
// switch is returned only for a value outside the three enumerators.
QString byLeaning(Leaning leaning, const char* forIt, const char* mixed, const char* against)
{
    switch (leaning) {
    case Leaning::For: return u(forIt);
    case Leaning::Mixed: return u(mixed);
    case Leaning::Against: return u(against);
    }
    return {};
}

// Shared closing remark for the positions that name what helps (Cruz "Lo que es favorable" and
// Deseo "Lo que ayuda al deseo"). A leaning of Against still gets a positive twist here, because
// the card sits in a favourable position.
QString inFavour(Leaning l)
{
    return byLeaning(l, "Es una ayuda clara con la que puede contar.", "Es una ayuda, siempre que sepa aprovecharla.",
                     "Aunque no lo parezca, también esto juega a su favor: de lo difícil se aprende.");
}

QString against(Leaning l)
{
    // Counterpart of inFavour for the opposing positions: a favourable card in an opposing place
    // is written as a minor obstacle, and an unfavourable one as the main one.
    return byLeaning(l, "No es un obstáculo grave; el peligro está en confiarse demasiado.",
                     "Es un obstáculo que puede volverse una ventaja si lo reconoce a tiempo.",
                     "Es el obstáculo principal y conviene no subestimarlo.");
}

// One place in a spread: a heading printed before the card name, and a function turning the chosen
// Sense into the body paragraph. The table lambdas capture nothing, so they convert to this plain
// function pointer.
struct Position {
    const char* heading;
    QString (*body)(const Sense&);
};

// One-letter accessors keep the long concatenations in the tables readable; each just decodes one
// Sense field.
QString T(const Sense& s) { return u(s.theme); }
QString A(const Sense& s) { return u(s.attitude); }
QString P(const Sense& s) { return u(s.person); }
QString F(const Sense& s) { return u(s.outlook); }
QString C(const Sense& s) { return u(s.advice); }
// The advice after a colon, where Spanish goes on in lower case.
QString c(const Sense& s)
{
    // Lower-cases only the first character so the advice can continue a sentence after a colon,
    // for example "Confíe en lo que ..." becomes "confíe en lo que ...". Indexing [0] relies on
    // the advice being non-empty, as each table entry is.
    QString advice = C(s);
    advice[0] = advice[0].toLower();
    return advice;
}

// The seven Herradura positions in spread order; meaningText uses the card index straight as the
// array index, so 0 is "El pasado" and 6 is "El entorno".
const std::array<Position, 7> kHerradura{{
    {"El pasado",
     [](const Sense& s) {
         // With theme "la iniciativa, la habilidad y ..." this reads "En el pasado, esta carta
         // habla de la iniciativa, la habilidad y ...", and the leaning then adds one closing
         // sentence.
         return QStringLiteral("En el pasado, esta carta habla ") + de(T(s))
             + QStringLiteral(". Aquello dejó su huella y explica buena parte de lo que hoy le ocupa. ")
             + byLeaning(s.leaning, "Es un buen cimiento sobre el que seguir construyendo.",
                         "De aquella etapa le quedan tanto enseñanzas como cuentas pendientes.",
                         "Conviene cerrar esa etapa y no dejar que siga pesando en el presente.");
     }},
    {"Actitud personal",
     [](const Sense& s) {
         // The attitude is a verb phrase, so "usted " plus "siente ganas de emprender ..." forms a
         // full clause.
         return QStringLiteral("En lo más íntimo, usted ") + A(s)
             + QStringLiteral(". Esa es la actitud con la que llega a esta consulta, aunque no siempre la deje ver. ")
             + byLeaning(s.leaning, "Es una buena disposición, que le ayudará a avanzar.",
                         "Tenga en cuenta ese sentimiento antes de decidir nada.",
                         "Reconocer ese sentimiento es el primer paso para superarlo.");
     }},
    {"Fuerzas en juego",
     [](const Sense& s) {
         // The theme is spliced with no preposition, so an "el ..." theme stays uncontracted:
         // "trae el avance, ...".
         return QStringLiteral("Sobre el asunto actúa una fuerza que trae ") + T(s) + QStringLiteral(". ")
             + byLeaning(s.leaning, "Es una influencia favorable: apóyese en ella.",
                         "Su efecto, bueno o malo, dependerá del uso que usted haga de ella.",
                         "Es una influencia contraria que conviene vigilar de cerca.");
     }},
    {"La persona",
     [](const Sense& s) {
         // The only Herradura body that ignores leaning; it describes the querent with the person
         // field and closes with a fixed sentence.
         return QStringLiteral("Esta carta le representa a usted en este momento: una persona ") + P(s)
             + QStringLiteral(
                    ". Así se encuentra ante la pregunta que ha hecho a las cartas, y así le ven quienes le rodean.");
     }},
    {"El futuro",
     [](const Sense& s) {
         return QStringLiteral("Para el futuro, la carta anuncia ") + F(s) + QStringLiteral(". ")
             + byLeaning(s.leaning, "Lo que viene es, en conjunto, favorable.",
                         "El resultado final depende en buena medida de sus propias decisiones.",
                         "El camino tendrá dificultades, pero nada de esto es definitivo.");
     }},
    {"Soluciones prácticas",
     [](const Sense& s) {
         // The advice keeps its own final period, hence the leading space in " Tenga presente
         // ..."; a() then gives "en torno a la ..." or "en torno al ...".
         return QStringLiteral("Como solución práctica, la carta aconseja: ") + c(s)
             + QStringLiteral(" Tenga presente que el asunto gira en torno ") + a(T(s)) + QStringLiteral(".");
     }},
    {"El entorno",
     [](const Sense& s) {
         return QStringLiteral("En su entorno, la carta muestra ") + T(s)
             + QStringLiteral(". Las personas y las circunstancias que le rodean empujan el asunto en esa dirección. ")
             + byLeaning(s.leaning, "El ambiente le es propicio y puede contar con él.",
                         "El ambiente es cambiante: observe bien antes de actuar.",
                         "El ambiente no le ayuda; no se deje arrastrar por él.");
     }},
}};

// The five Cruz positions in spread order, indexed directly by card.
const std::array<Position, 5> kCruz{{
    {"Lo que es favorable",
     [](const Sense& s) {
         return QStringLiteral("Como apoyo, la carta le ofrece ") + T(s) + QStringLiteral(". ") + inFavour(s.leaning);
     }},
    {"Lo que está en contra",
     [](const Sense& s) {
         return QStringLiteral("En contra, la carta señala ") + T(s) + QStringLiteral(". ") + against(s.leaning);
     }},
    {"Discusión",
     [](const Sense& s) {
         // Joins two fields of one Sense: the theme through a() and the attitude after "usted",
         // for example "gira en torno al equilibrio, ... y en su interior usted busca lo justo
         // ...".
         return QStringLiteral("La cuestión de fondo gira en torno ") + a(T(s))
             + QStringLiteral(". Eso es lo que está en discusión, y en su interior usted ") + A(s)
             + QStringLiteral(".");
     }},
    {"Solución",
     [](const Sense& s) {
         // Lower-cased advice after the colon, then the outlook as what to expect, so the
         // paragraph reads as advice followed by its result.
         return QStringLiteral("La solución pasa por lo siguiente: ") + c(s)
             + QStringLiteral(" Si actúa así, puede esperar ") + F(s) + QStringLiteral(".");
     }},
    {"Síntesis",
     [](const Sense& s) {
         // Combines the person and outlook fields and closes with a balance sentence chosen by
         // leaning.
         return QStringLiteral("En síntesis, la consulta le muestra como una persona ") + P(s)
             + QStringLiteral(", y el porvenir le reserva ") + F(s) + QStringLiteral(". ")
             + byLeaning(s.leaning, "El balance es favorable.", "El balance queda abierto y depende de usted.",
                         "El balance pide prudencia, aunque ningún resultado está escrito de antemano.");
     }},
}};

// The four Deseo positions in spread order, indexed directly by card.
const std::array<Position, 4> kDeseo{{
    {"El deseo",
     [](const Sense& s) {
         return QStringLiteral("Sobre lo que usted desea, esta carta habla ") + de(T(s))
             + QStringLiteral(". En el fondo, usted ") + A(s) + QStringLiteral(".");
     }},
    {"Lo que ayuda al deseo",
     [](const Sense& s) {
         return QStringLiteral("En favor de su deseo, la carta le trae ") + T(s) + QStringLiteral(". ")
             + inFavour(s.leaning);
     }},
    {"Lo que se opone al deseo",
     [](const Sense& s) {
         return QStringLiteral("Frente a su deseo, la carta señala ") + T(s) + QStringLiteral(". ")
             + against(s.leaning);
     }},
    {"La respuesta",
     [](const Sense& s) {
         // The leaning sets the verdict right after "es", then the outlook and the whole advice
         // follow; C(s) keeps its capital because it comes after ". ".
         return QStringLiteral("La respuesta de las cartas es ")
             + byLeaning(s.leaning, "favorable: su deseo puede cumplirse.",
                         "incierta: su deseo puede cumplirse, aunque quizá no del todo ni tan pronto como espera.",
                         "poco favorable por ahora: su deseo encontrará resistencia.")
             + QStringLiteral(" La carta anuncia ") + F(s) + QStringLiteral(". ") + C(s);
     }},
}};

// Greedy word wrap: words split on single spaces with empty pieces dropped, added to the current
// line while the line plus a space plus the word fits in width. Empty or all-space text yields an
// empty list.
QStringList wrapped(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word moves to a new line only when the current line already has text, so a word longer
        // than width stays whole on its own line. Example with width 5: line "abc" (3) and word
        // "de" (2) give 3 + 1 + 2 = 6 > 5, so "abc" is flushed.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Flushes the last line, which the loop only pushes when a later word overflows.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

// Builds one meaning file's text for a card index within spread and a value: values above 22 are
// the reversed face of value minus 22. Example: value 25 gives number 3 and kCards[2].reversed,
// while value 3 gives kCards[2].upright. A card index past the spread's size makes at() throw.
QString meaningText(Spread spread, int card, int value)
{
    const bool reversed = value > 22;
    const int number = reversed ? value - 22 : value;
    const Card& c = kCards.at(static_cast<std::size_t>(number - 1));
    const Sense& sense = reversed ? c.reversed : c.upright;
    const Position* position = nullptr;
    switch (spread) {
    case Spread::Herradura: position = &kHerradura.at(static_cast<std::size_t>(card)); break;
    case Spread::Cruz: position = &kCruz.at(static_cast<std::size_t>(card)); break;
    case Spread::Deseo: position = &kDeseo.at(static_cast<std::size_t>(card)); break;
    }
    // For example, position 0 of Herradura with value 25 gives "El pasado: " plus cardName(3),
    // then ", invertida" from that card's reversedWord.
    QString heading = u(position->heading) + QStringLiteral(": ") + cardName(number);
    if (reversed)
        heading += QStringLiteral(", ") + u(c.reversedWord);
    // Heading and body are wrapped on their own, so the body always starts on a fresh line even
    // when the heading is short.
    QStringList lines = wrapped(heading, 60);
    lines += wrapped(position->body(sense), 60);
    // The empty entry, together with the CRLF appended after the join, makes the text end with
    // "\r\n\r\n": the last body line, then one blank line.
    lines << QString();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace arcanilla::tools
