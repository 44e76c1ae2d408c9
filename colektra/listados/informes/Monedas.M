{
  "tabla": "Monedas",
  "titulo": "Listado de monedas",
  "subtitulo": "{@Notas}",
  "orientacion": "horizontal",
  "disposicion": "tabla",
  "columnas": [
    {
      "titulo": "Referencia",
      "valor": "{Referencia}",
      "ancho": 6
    },
    {
      "titulo": "País",
      "valor": "{COD_Pais}",
      "ancho": 10
    },
    {
      "titulo": "Valor",
      "valor": "{Valor}",
      "ancho": 5,
      "alinear": "derecha"
    },
    {
      "titulo": "Moneda",
      "valor": "{COD_MFraccion}",
      "ancho": 9
    },
    {
      "titulo": "Emisión",
      "valor": "{Emision}",
      "ancho": 7
    },
    {
      "titulo": "Estado",
      "valor": "{COD_EstadoCon}",
      "ancho": 20
    },
    {
      "titulo": "Ceca",
      "valor": "{COD_Ceca}",
      "ancho": 7
    },
    {
      "titulo": "Localización",
      "valor": "{Localizacion}",
      "ancho": 11
    },
    {
      "titulo": "Compra {@MonedaCompra}",
      "valor": "{ValorCompra}",
      "ancho": 8,
      "alinear": "derecha",
      "total": "ValorCompra"
    },
    {
      "titulo": "Mercado {@MonedaMercado}",
      "valor": "{ValorMercado}",
      "ancho": 8,
      "alinear": "derecha",
      "total": "ValorMercado"
    }
  ],
  "resumen": [
    "Número de fichas del listado: {@NFichas}",
    "Valores de compra en {@MonedaCompra} y de mercado en {@MonedaMercado}."
  ],
  "pie": [
    "{@InfoSoft}",
    "{@InfoSoftInternet}"
  ],
  "datos": []
}
