{
  "tabla": "Billetes",
  "titulo": "Fichas de billetes con fotos",
  "subtitulo": "{@Notas}",
  "orientacion": "vertical",
  "disposicion": "fichas",
  "cabecera": "{Referencia}[[   ·   {COD_Pais}]][[   ·   {Valor} {COD_MFraccion}]]",
  "fotos": [
    "ImagenAnverso",
    "ImagenReverso"
  ],
  "datos": [
    {
      "etiqueta": "Nº de serie",
      "valor": "{NumeroSerie}"
    },
    {
      "etiqueta": "Emisión",
      "valor": "{FechaEmision}"
    },
    {
      "etiqueta": "Estado",
      "valor": "{COD_EstadoCon}"
    },
    {
      "etiqueta": "Ceca",
      "valor": "{COD_Ceca}"
    },
    {
      "etiqueta": "Familia",
      "valor": "{COD_Familia}"
    },
    {
      "etiqueta": "Subfamilia",
      "valor": "{COD_SubFamilia}"
    },
    {
      "etiqueta": "Adquirido",
      "valor": "{FechaAdquisicion}"
    },
    {
      "etiqueta": "Repetido",
      "valor": "{Repetido}"
    },
    {
      "etiqueta": "Valor de compra",
      "valor": "{ValorCompra} {@MonedaCompra}"
    },
    {
      "etiqueta": "Valor de mercado",
      "valor": "{ValorMercado} {@MonedaMercado}"
    },
    {
      "etiqueta": "Proveedor",
      "valor": "{COD_Proveedor}"
    },
    {
      "etiqueta": "Localización",
      "valor": "{Localizacion}"
    },
    {
      "etiqueta": "Anverso",
      "valor": "{TextoAnverso}",
      "largo": true
    },
    {
      "etiqueta": "Reverso",
      "valor": "{TextoReverso}",
      "largo": true
    },
    {
      "etiqueta": "Historia",
      "valor": "{Historia}",
      "largo": true
    },
    {
      "etiqueta": "Observaciones",
      "valor": "{Observaciones}",
      "largo": true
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
