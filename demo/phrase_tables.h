/*
 * Supplies the raw wording from which ProseWriter makes its legal texts, as constant tables.
 * Sentence and list patterns pass through ProseWriter::Expand, which swaps each slot for a value
 * from the heading, a drawn number or one of the smaller tables here; chapter, title and act names
 * are copied out as they stand. Position carries meaning in places: preamble sentence 1 is never
 * left out, the first index of kPackAuthorities is the pack number, and kActNames is searched from
 * the top. Values must agree in grammar with the patterns around their slot, because nothing
 * inflects them afterwards.
 */
#pragma once
// The wording of the demo texts, written in UTF-8 and stored as code page 850
// at compile time (a character the code page lacks does not compile).
// Slots filled by the prose writer: {a} the act ("la presente Ley"), {S} the
// subject extract, {K} one of the subject's words, {O} an authority, {P} the
// people concerned, {T} a time limit, {M} a matter, {N} an earlier article's
// number, {n} a small number. "de el" and "a el" are contracted afterwards,
// and every sentence starts with a capital.

#include <array>

#include "platform/vga/cp850.h"

namespace lexorva::phrases {

// One capacity for all lengths gives the entries of a table one type, which std::array needs to
// deduce its element type. It applies to the pattern with its slots still in braces; Expand builds
// the finished sentence in a std::string, which may grow longer.
inline constexpr std::size_t kCapacity = 176;
using Phrase = Cp850Text<kCapacity>;

// Being consteval, it accepts only constants such as literals, so no wording is converted while a
// text is written. N differs with the length of each literal, but the result is the same type for
// all.
template <std::size_t N>
consteval Phrase phrase(const char (&utf8)[N]) {
  return cp850Fixed<kCapacity>(utf8);
}

// Article 1 always names the whole subject, so that a search for any word of
// the catalogue extract finds the text.
inline constexpr std::array kObjectSentences = {
    phrase("{a} tiene por objeto la regulación de «{S}», en los términos que en ella se establecen."),
    phrase("{a} establece el régimen jurídico aplicable a «{S}» en todo el territorio nacional."),
    phrase("Son objeto de {a} las normas relativas a «{S}» y a las materias conexas con {K}."),
    phrase("Se regula por medio de {a} cuanto concierne a «{S}», sin perjuicio de lo dispuesto en las leyes especiales."),
};

// Drawn by PickFresh, which moves on one entry when the dice repeat the last index: 7 after 7
// becomes 8, and a repeat of the final entry wraps to 0. This needs at least two entries. {N} is
// drawn between 1 and the number before the current article, so 1 to 4 in article 5; in article 1
// both bounds are 1.
inline constexpr std::array kBodySentences = {
    phrase("{O} ejercerá las competencias que en materia de {K} le atribuye {a}, sin perjuicio de las que correspondan a otros órganos."),
    phrase("Las solicitudes se presentarán ante {O} en {T}, contado desde el día siguiente al de la notificación."),
    phrase("Lo dispuesto en el artículo {N} será de aplicación a {P}, en los términos que se establezcan reglamentariamente."),
    phrase("{P} tendrán derecho a conocer el estado de tramitación de los expedientes relativos a «{K}»."),
    phrase("Transcurrido {T} sin que se haya dictado resolución expresa, la solicitud se entenderá desestimada."),
    phrase("{O} podrá recabar cuantos informes considere necesarios para el mejor cumplimiento de lo previsto en {a}."),
    phrase("Las infracciones de lo dispuesto en materia de {K} serán sancionadas conforme al régimen establecido en {a}."),
    phrase("Contra las resoluciones que se dicten podrá interponerse recurso ordinario ante {O} en {T}."),
    phrase("En todo caso se garantizará la audiencia de {P} antes de dictar la resolución que ponga fin al procedimiento."),
    phrase("A los efectos de {a} se entiende por «{K}» el conjunto de actuaciones a que se refiere el apartado {n}.º del artículo {N}."),
    phrase("Reglamentariamente se determinarán los requisitos exigibles para el ejercicio de las actividades relacionadas con {K}."),
    phrase("{M} se ajustará a los principios de legalidad, objetividad, publicidad y eficacia."),
    phrase("Los datos obtenidos en el ejercicio de estas funciones tendrán carácter reservado y sólo podrán utilizarse para los fines previstos en {a}."),
    phrase("Corresponde a {O} la vigilancia y el control del cumplimiento de las normas sobre {K}."),
    phrase("Cuando concurran circunstancias excepcionales, {O} podrá acordar la ampliación de los plazos establecidos, sin que ésta exceda de la mitad de los mismos."),
    phrase("Las cuantías previstas en este artículo se actualizarán anualmente en la Ley de Presupuestos Generales del Estado."),
    phrase("El incumplimiento de las obligaciones señaladas dará lugar a la pérdida de los beneficios reconocidos, previa instrucción del oportuno expediente."),
    phrase("{P} deberán comunicar a {O} cualquier modificación de los datos declarados en {T}."),
    phrase("La inscripción en el registro correspondiente será requisito indispensable para el ejercicio de los derechos reconocidos en materia de {K}."),
    phrase("Se considerarán interesados en el procedimiento quienes acrediten un interés legítimo en relación con «{S}»."),
    phrase("Las disposiciones de este capítulo se interpretarán de conformidad con los principios que inspiran {a}."),
    phrase("{O} elaborará una memoria anual sobre la aplicación de {a}, que será remitida a las Cortes Generales."),
    phrase("Los actos dictados en aplicación del artículo {N} pondrán fin a la vía administrativa."),
    phrase("Las funciones a que se refiere el artículo {N} se desempeñarán con plena independencia y bajo la exclusiva responsabilidad de quienes las ejerzan."),
    phrase("El régimen de incompatibilidades aplicable a {P} será el previsto con carácter general en la legislación vigente."),
    phrase("Con carácter general, {O} adoptará las medidas oportunas para asegurar la continuidad del servicio."),
    phrase("La documentación podrá presentarse en castellano o en cualquiera de las demás lenguas españolas oficiales en la respectiva Comunidad Autónoma."),
    phrase("Las resoluciones sobre {K} se notificarán a {P} en {T}, con indicación de los recursos que procedan."),
    phrase("No podrá establecerse discriminación alguna por razón de nacimiento, raza, sexo, religión u opinión en el acceso a los beneficios regulados en {a}."),
    phrase("La falta de presentación de la documentación requerida en {T} determinará el archivo de las actuaciones, previa resolución que así lo declare."),
    phrase("{O} velará por la correcta aplicación de {a} y propondrá, en su caso, las modificaciones que estime convenientes."),
    phrase("Las normas sobre {K} contenidas en este capítulo tendrán carácter supletorio respecto de las que dicten las Comunidades Autónomas."),
    phrase("Las cantidades percibidas indebidamente deberán reintegrarse, junto con el interés de demora correspondiente."),
    phrase("Los plazos señalados en días se entenderán referidos a días hábiles, salvo que expresamente se disponga otra cosa."),
    phrase("La concesión de la autorización no eximirá a {P} de la obtención de las licencias exigidas por otras disposiciones."),
    phrase("El órgano instructor podrá acordar, mediante resolución motivada, la acumulación de los expedientes que guarden identidad sustancial con {K}."),
    phrase("Las medidas provisionales se adoptarán de forma proporcionada a la naturaleza y gravedad de los hechos, oído el interesado."),
    phrase("Cuando la complejidad del asunto lo requiera, {O} podrá constituir una comisión técnica de seguimiento de lo relativo a {K}."),
    phrase("Los servicios prestados con anterioridad se computarán a efectos de antigüedad en los términos que determine {O}."),
    phrase("Lo previsto en este artículo se entiende sin perjuicio de lo establecido en la regla {n}.ª del artículo {N}."),
};

// An article's list: its introduction, and the items that may follow it,
// in the order they are listed (the catch-all last).
struct ListPhrases {
  // Expanded as a sentence and given a capital, while the items are expanded without one and keep
  // their lower case. When {O} yields "el Gobierno", "Corresponde a " loses its blank and gains an
  // l, giving "Corresponde al Gobierno".
  Phrase introduction;
  std::array<Phrase, 6> items;
};
// List() picks one entry and walks its items in order, leaving some out but keeping at least
// three: if items 0 to 2 are dropped, none is kept and three remain at index 3, so all of those
// are taken. The last item has no special standing and may be dropped once three are kept. The
// type is spelled out because std::array cannot deduce it from braced entries.
inline constexpr std::array<ListPhrases, 5> kLists = {{
    {phrase("Corresponde a {O} en materia de {K}:"),
     {phrase("la elaboración de las normas técnicas relativas a {K}"),
      phrase("la concesión y revocación de las autorizaciones"),
      phrase("la inspección y vigilancia de las actividades reguladas en {a}"),
      phrase("la imposición de las sanciones que procedan"),
      phrase("la colaboración con {O} en el ejercicio de sus funciones"),
      phrase("cualesquiera otras que le atribuyan las leyes y reglamentos")}},
    {phrase("La solicitud deberá acompañarse de los siguientes documentos:"),
     {phrase("la identificación completa del solicitante y de su domicilio"),
      phrase("la memoria descriptiva de las actuaciones relativas a «{K}»"),
      phrase("el justificante del abono de las tasas que correspondan"),
      phrase("la acreditación de los requisitos exigidos en {a}"),
      phrase("el informe preceptivo de {O}"),
      phrase("los demás documentos que se determinen reglamentariamente")}},
    {phrase("Son obligaciones de {P}:"),
     {phrase("cumplir las normas sobre {K} establecidas en {a}"),
      phrase("facilitar la labor inspectora de {O}"),
      phrase("comunicar cualquier modificación de los datos declarados"),
      phrase("conservar la documentación durante el plazo de cinco años"),
      phrase("someterse a las actuaciones de comprobación que procedan"),
      phrase("las demás que resulten de la legislación vigente")}},
    {phrase("Se consideran infracciones graves en relación con {K}:"),
     {phrase("el incumplimiento de los plazos señalados en el artículo {N}"),
      phrase("la falsedad de los datos aportados en la solicitud"),
      phrase("la obstrucción a la labor inspectora de {O}"),
      phrase("el ejercicio de la actividad sin la autorización exigida"),
      phrase("la reincidencia en infracciones leves en el plazo de un año"),
      phrase("la negativa a facilitar la información requerida por {O}")}},
    {phrase("Serán causas de extinción de la autorización:"),
     {phrase("la renuncia expresa de su titular"),
      phrase("el transcurso del plazo por el que fue concedida"),
      phrase("la pérdida sobrevenida de los requisitos exigidos en {a}"),
      phrase("el incumplimiento grave de las obligaciones impuestas"),
      phrase("la disolución de la entidad titular"),
      phrase("la revocación acordada por {O}, previa audiencia del interesado")}},
}};

// In the order of the argument; the second one names the subject.
inline constexpr std::array kPreambleSentences = {
    phrase("La experiencia acumulada desde la aprobación de la normativa anterior aconseja una revisión profunda de {M} en materia de {K}."),
    phrase("{a} responde a la necesidad de dotar a «{S}» de un marco jurídico estable, acorde con los principios constitucionales."),
    phrase("Se ha pretendido, asimismo, simplificar los procedimientos y reforzar las garantías de {P}."),
    phrase("La dispersión normativa existente ha dificultado hasta ahora la aplicación uniforme de las disposiciones sobre {K}."),
    phrase("El texto se estructura de forma que aborda sucesivamente el ámbito de aplicación, la organización, el procedimiento y el régimen sancionador."),
    phrase("En su elaboración han sido oídas las entidades representativas de los sectores afectados y se ha recabado el informe de {O}."),
    phrase("Por todo ello se considera oportuno proceder a una nueva ordenación de cuanto concierne a {K}."),
};

// ProvisionSentence takes entry (provisionOffset_ + nth) modulo the table size: offset 5 gives
// entries 1, 2, 3 and 0 for nth 0 to 3, and nth 4 repeats the first. The provision tables are
// expanded as for article 1, so an {N} in them could not refer to any later article.
inline constexpr std::array kAdditionalSentences = {
    phrase("Lo dispuesto en {a} se entenderá sin perjuicio de las competencias de las Comunidades Autónomas en materia de {K}."),
    phrase("{O} remitirá anualmente a las Cortes Generales un informe sobre la aplicación de {a}."),
    phrase("Las referencias de la normativa anterior a «{K}» se entenderán hechas a los preceptos correspondientes de {a}."),
    phrase("Los órganos colegiados previstos en {a} se constituirán en {T} a partir de su entrada en vigor."),
};

// The offset is drawn with a bound of 60, which the sizes of the four provision tables, 4, 5, 2
// and 3, all divide. With even dice every entry is thus equally likely to come first; a table of 7
// would slightly favour some.
inline constexpr std::array kTransitionalSentences = {
    phrase("Los procedimientos iniciados antes de la entrada en vigor de {a} se tramitarán y resolverán conforme a la normativa anterior."),
    phrase("{P} dispondrán de {T} para adaptarse a lo previsto en {a} en materia de {K}."),
    phrase("Hasta tanto se dicten las normas de desarrollo continuarán en vigor las disposiciones vigentes sobre {K} en cuanto no se opongan a {a}."),
    phrase("Los derechos adquiridos con arreglo a la legislación anterior serán respetados en sus propios términos."),
    phrase("{O} podrá prorrogar, por una sola vez, el plazo previsto en la disposición anterior."),
};

// Two entries simply alternate: offset 7 gives entry 1, then 0, then 1 again. With a single entry,
// consecutive derogations would be identical.
inline constexpr std::array kDerogationSentences = {
    phrase("Quedan derogadas cuantas disposiciones de igual o inferior rango se opongan a lo establecido en {a}."),
    phrase("Queda derogada expresamente la normativa anterior reguladora de {K}, en lo que se oponga a {a}."),
};

// The offset is shared by all provision kinds, so 7 starts at entry 1 here, at 3 in
// kAdditionalSentences and at 2 in kTransitionalSentences. The entry into force has its own table
// and so never turns up in this rotation.
inline constexpr std::array kFinalSentences = {
    phrase("Se faculta a {O} para dictar cuantas disposiciones sean necesarias para el desarrollo y ejecución de {a}."),
    phrase("{a} se dicta al amparo de la competencia que atribuye al Estado el artículo 149.1.18.ª de la Constitución."),
    phrase("Las cuantías a que se refiere {a} podrán ser revisadas por {O} cuando las circunstancias lo aconsejen."),
};

// Picked at random rather than in turn, so two calls for the same text may state different dates.
// The capital is set after the slots are filled, which turns a leading "la presente Ley" into "La
// presente Ley".
inline constexpr std::array kEntryIntoForce = {
    phrase("{a} entrará en vigor el día siguiente al de su publicación en el «Boletín Oficial del Estado»."),
    phrase("{a} entrará en vigor a los veinte días de su completa publicación en el «Boletín Oficial del Estado»."),
};

// Copied out without Expand, so a slot written here would appear with its braces. Chapters from 1
// on take (chapterOffset_ + chapter - 1) modulo 14: from offset 12, chapter 1 gets entry 12,
// chapter 2 entry 13, and chapter 3 wraps to "Del ámbito de aplicación". Chapter 15 repeats the
// name of chapter 1.
inline constexpr std::array kChapterNames = {
    phrase("Del ámbito de aplicación"),       phrase("De los órganos competentes"),
    phrase("Del procedimiento"),              phrase("De los derechos y deberes"),
    phrase("De las infracciones y sanciones"), phrase("Del régimen económico"),
    phrase("De la inspección y el control"),  phrase("De los recursos"),
    phrase("Del registro"),                   phrase("De la organización"),
    phrase("Del personal"),                   phrase("De las autorizaciones"),
    phrase("De la responsabilidad"),          phrase("De la coordinación administrativa"),
};
// Used for chapter 0 alone and kept out of kChapterNames, so that the rotation cannot give it to a
// later chapter.
inline constexpr auto kFirstChapterName = phrase("Disposiciones generales");

// Rotated like the chapters, but with no name set apart for title 0: from offset 4, titles 0, 1
// and 2 get entries 4, 5 and 0. A seventh title in a row repeats the first name.
inline constexpr std::array kTitleNames = {
    phrase("De la organización y las competencias"), phrase("Del régimen jurídico"),
    phrase("De las actuaciones administrativas"),    phrase("Del régimen sancionador"),
    phrase("De las garantías"),                      phrase("Del régimen económico y financiero"),
};

// Singular, to suit "{M} se ajustará", and each with its article. AppendContracted looks for "el"
// and a blank at the start: "revisión profunda de {M}" becomes "revisión profunda del
// procedimiento", while "la tramitación" leaves the "de" alone.
inline constexpr std::array kMatters = {
    phrase("el régimen jurídico"),   phrase("el procedimiento"),
    phrase("el régimen de autorizaciones"), phrase("el sistema de control"),
    phrase("la tramitación de los expedientes"), phrase("el ejercicio de las funciones"),
};

// Plural throughout, because {P} stands before plural verbs such as "tendrán" and "deberán"; a
// singular entry would break the agreement.
inline constexpr std::array kPeople = {
    phrase("los interesados"),  phrase("los titulares"),
    phrase("los solicitantes"), phrase("las personas físicas y jurídicas"),
    phrase("los funcionarios afectados"), phrase("las entidades inscritas"),
};

// Masculine singular with the article, as "Transcurrido {T}" needs; "dispondrán de {T}" contracts
// to "dispondrán del plazo de un mes". Slot values are inserted without being scanned again, so a
// slot inside one would stay in braces.
inline constexpr std::array kTimeLimits = {
    phrase("el plazo de un mes"),    phrase("el plazo de quince días"),
    phrase("el plazo de diez días hábiles"), phrase("el plazo de tres meses"),
    phrase("el plazo de seis meses"), phrase("el plazo de un año"),
    phrase("el plazo de dos meses"),
};

// Slot draws from here when dice_.Below(4) gives 0, and from the pack's own row otherwise. Row 8
// of kPackAuthorities repeats these entries word for word, so a change here must be made there too
// if the two are to stay equal.
inline constexpr std::array kGeneralAuthorities = {
    phrase("la autoridad competente"), phrase("el órgano competente"),
    phrase("la Administración General del Estado"), phrase("el Gobierno"),
};

// The authorities each pack's texts speak of: the shared text (0), then packs
// 1..9; pack 8 has no texts and borrows the general ones.
inline constexpr std::array<std::array<Phrase, 4>, 10> kPackAuthorities = {{
    {phrase("el Tribunal Constitucional"), phrase("el Consejo General del Poder Judicial"),
     phrase("el Defensor del Pueblo"), phrase("el Congreso de los Diputados")},
    {phrase("el Ministerio de Defensa"), phrase("el Jefe del Estado Mayor de la Defensa"),
     phrase("el Jefe de la Unidad"), phrase("el mando militar competente")},
    {phrase("el Ministerio de Justicia e Interior"), phrase("el Juez competente"),
     phrase("la Dirección General de la Policía"), phrase("la Dirección General de la Guardia Civil")},
    {phrase("el Ministerio para las Administraciones Públicas"), phrase("la Corporación local"),
     phrase("la Comisión Superior de Personal"), phrase("el Ayuntamiento")},
    {phrase("la Dirección General de Seguros"), phrase("el Colegio Notarial"),
     phrase("el Registro Mercantil"), phrase("la Dirección General de los Registros y del Notariado")},
    {phrase("el Ministerio de Industria y Energía"), phrase("el Colegio Oficial de Arquitectos"),
     phrase("el Ministerio de Fomento"), phrase("la oficina técnica municipal")},
    {phrase("el Ministerio de Economía y Hacienda"), phrase("la Agencia Estatal de Administración Tributaria"),
     phrase("la Inspección de los Tributos"), phrase("el Instituto de Contabilidad y Auditoría de Cuentas")},
    {phrase("el Consejo de Ministros"), phrase("la Comunidad Autónoma"),
     phrase("el Consejo de Estado"), phrase("la Delegación del Gobierno")},
    {phrase("la autoridad competente"), phrase("el órgano competente"),
     phrase("la Administración General del Estado"), phrase("el Gobierno")},
    {phrase("el Juez o Tribunal competente"), phrase("el Ministerio de Justicia"),
     phrase("el Ministerio Fiscal"), phrase("el Registrador")},
}};

// How a text names itself after its rank, as the catalogue writes ranks.
struct ActName {
  // Compared as a prefix of the heading's rank after AsciiUpper, which changes only a to z, so
  // entries are written in unaccented capitals. The view points into a string literal and stays
  // valid for the whole run. ActName() unpacks rank and name by position, so their order matters.
  std::string_view rank;
  Phrase name;
};
// The first match wins, and after the prefix the rank must end or go on with a blank or a hyphen.
// A longer rank therefore stands before a shorter one that begins it: with "REAL DECRETO" first,
// "REAL DECRETO LEY" and "REAL DECRETO-LEY" would both stop there. "LEYES" fails on its second E.
// The names carry their article so that "de {a}" can become "del presente Real Decreto".
inline constexpr std::array<ActName, 20> kActNames = {{
    {"LEY ORGANICA", phrase("la presente Ley Orgánica")},
    {"REAL DECRETO LEGISLATIVO", phrase("el presente Real Decreto Legislativo")},
    {"R.D.LEGISLATIVO", phrase("el presente Real Decreto Legislativo")},
    {"REAL DECRETO LEY", phrase("el presente Real Decreto-ley")},
    {"REAL DECRETO-LEY", phrase("el presente Real Decreto-ley")},
    {"R.D.LEY", phrase("el presente Real Decreto-ley")},
    {"REAL DECRETO", phrase("el presente Real Decreto")},
    {"R.D.", phrase("el presente Real Decreto")},
    {"DECRETO", phrase("el presente Decreto")},
    {"LEY", phrase("la presente Ley")},
    {"ORDEN", phrase("la presente Orden")},
    {"RESOLUCION", phrase("la presente Resolución")},
    {"CONSTITUCION", phrase("la presente Constitución")},
    {"INSTRUCCION", phrase("la presente Instrucción")},
    {"CIRCULAR", phrase("la presente Circular")},
    {"REGLAMENTO", phrase("el presente Reglamento")},
    {"ACUERDO", phrase("el presente Acuerdo")},
    {"CONVENIO", phrase("el presente Convenio")},
    {"TRATADO", phrase("el presente Tratado")},
    {"CODIGO", phrase("el presente Código")},
}};
// Returned by ActName() when no entry matches; an empty rank ends here too, since no prefix in the
// table is empty. It has an article and is singular like the table's names, so the patterns need
// no separate case for it.
inline constexpr auto kUnnamedAct = phrase("la presente disposición");

}  // namespace lexorva::phrases
