--| Single-block reads of each data file and temp file over the interval, counted by how long they took
--| (0-2, 2-4, 4-8, 8-16, 16-32 and over 32 ms). Healthy storage keeps most reads under 8-16 ms; a
--| heavy tail in the slow ranges on some files points at a hot or slow device.
with hist as (
  select f.filename, f.tsname, e.singleblkrdtim_milli milli,
         greatest(e.singleblkrds - nvl(b.singleblkrds, 0), 0) reads
    from stats$file_histogram e, stats$file_histogram b, stats$filestatxs f
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.file#(+) = e.file#
     and b.singleblkrdtim_milli(+) = e.singleblkrdtim_milli
     and f.snap_id = e.snap_id
     and f.dbid = e.dbid
     and f.instance_number = e.instance_number
     and f.file# = e.file#
  union all
  select f.filename, f.tsname, e.singleblkrdtim_milli,
         greatest(e.singleblkrds - nvl(b.singleblkrds, 0), 0)
    from stats$temp_histogram e, stats$temp_histogram b, stats$tempstatxs f
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.file#(+) = e.file#
     and b.singleblkrdtim_milli(+) = e.singleblkrdtim_milli
     and f.snap_id = e.snap_id
     and f.dbid = e.dbid
     and f.instance_number = e.instance_number
     and f.file# = e.file#
)
select filename,
       tsname "Tablespace",
       sum(reads) "Single Block Reads",
       sum(case when milli <= 2 then reads else 0 end) "0-2 ms",
       sum(case when milli > 2 and milli <= 4 then reads else 0 end) "2-4 ms",
       sum(case when milli > 4 and milli <= 8 then reads else 0 end) "4-8 ms",
       sum(case when milli > 8 and milli <= 16 then reads else 0 end) "8-16 ms",
       sum(case when milli > 16 and milli <= 32 then reads else 0 end) "16-32 ms",
       sum(case when milli > 32 then reads else 0 end) "Over 32 ms"
  from hist
 group by filename, tsname
having sum(reads) > 0
 order by tsname, filename
