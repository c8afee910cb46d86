--| Total physical I/O requests (reads plus writes) of each tablespace over the interval, data files and
--| temp files together, with the rate per second and the tablespace's share of all file I/O. It shows
--| at a glance where the I/O load of the database lands.
with ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual
), io as (
  select e.tsname,
         greatest(e.phyrds - nvl(b.phyrds, 0), 0) reads,
         greatest(e.phywrts - nvl(b.phywrts, 0), 0) writes
    from stats$filestatxs e, stats$filestatxs b
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.tsname(+) = e.tsname
     and b.filename(+) = e.filename
  union all
  select e.tsname,
         greatest(e.phyrds - nvl(b.phyrds, 0), 0),
         greatest(e.phywrts - nvl(b.phywrts, 0), 0)
    from stats$tempstatxs e, stats$tempstatxs b
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.tsname(+) = e.tsname
     and b.filename(+) = e.filename
), ts as (
  select tsname, sum(reads) reads, sum(writes) writes, sum(reads) + sum(writes) total
    from io
   group by tsname
)
select ts.tsname,
       ts.reads "Reads",
       ts.writes "Writes",
       ts.total "Total I/O",
       round(decode(ela.secs, 0, 0, ts.total / ela.secs), 2) "I/O per Second",
       round(decode(db.total, 0, 0, 100 * ts.total / db.total), 2) "Percent of Total I/O"
  from ts, ela, (select sum(total) total from ts) db
 order by ts.total desc, ts.tsname
