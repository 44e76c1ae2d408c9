{
  "tabla": "Sellos",
  "titulo": "Listado de sellos",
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
      "titulo": "País",
      "valor": "{COD_Pais}",
      "ancho": 10
    },
    {
      "titulo": "Valor",
      "valor": "{Valor}",
      "ancho": 6,
      "alinear": "derecha"
    },
    {
      "titulo": "Moneda",
      "valor": "{COD_Moneda}",
      "ancho": 8
    },
    {
      "titulo": "Emisión",
      "valor": "{FechaEmision}",
      "ancho": 8
    },
    {
      "titulo": "Tema",
      "valor": "{COD_Tema}",
      "ancho": 9
    },
    {
      "titulo": "Edifil",
      "valor": "{CodEdifil}",
      "ancho": 6
    },
    {
      "titulo": "Yvert",
      "valor": "{CodYvert}",
      "ancho": 6
    },
    {
      "titulo": "Cantidad",
      "valor": "{Cantidad:#,##0}",
      "ancho": 6,
      "alinear": "derecha"
    },
    {
      "titulo": "Estado",
      "valor": "{COD_EstadoCon}",
      "ancho": 10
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
