{
  "tabla": "Billetes",
  "titulo": "Listado de billetes",
  "subtitulo": "{@Notas}",
  "orientacion": "horizontal",
  "disposicion": "tabla",
  "columnas": [
    {
      "titulo": "Referencia",
      "valor": "{Referencia}",
      "ancho": 8
    },
    {
      "titulo": "Nº de serie",
      "valor": "{NumeroSerie}",
      "ancho": 9
    },
    {
      "titulo": "País",
      "valor": "{COD_Pais}",
      "ancho": 11
    },
    {
      "titulo": "Valor",
      "valor": "{Valor}",
      "ancho": 6,
      "alinear": "derecha"
    },
    {
      "titulo": "Moneda",
      "valor": "{COD_MFraccion}",
      "ancho": 10
    },
    {
      "titulo": "Emisión",
      "valor": "{FechaEmision}",
      "ancho": 8
    },
    {
      "titulo": "Estado",
      "valor": "{COD_EstadoCon}",
      "ancho": 12
    },
    {
      "titulo": "Ceca",
      "valor": "{COD_Ceca}",
      "ancho": 8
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
  ]
}
