--| The segments with the most row lock (TX enqueue) waits in the interval (top 25), with their share of
--| these waits over all segments AWR captured. Row lock waits come from sessions updating the same rows;
--| the cure is in the application (shorter transactions, less contention on shared counters or status rows).
select *
  from (select nvl(o.object_name, 'obj# ' || s.obj#) object_name,
               o.owner "Owner",
               o.subobject_name "Subobject Name",
               o.object_type "Object Type",
               o.tablespace_name "Tablespace",
               s.value "Row Lock Waits",
               decode(s.total, 0, 0, 100 * s.value / s.total) "Percent of Total Row Lock Waits"
          from (select ts#, obj#, dataobj#,
                       sum(row_lock_waits_delta) value,
                       sum(sum(row_lock_waits_delta)) over () total
                  from dba_hist_seg_stat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by ts#, obj#, dataobj#) s,
               -- A segment dropped before its name was captured still counts, shown by object number.
               dba_hist_seg_stat_obj o
         where s.value > 0
           and o.dbid (+) = :pDbId
           and o.ts# (+) = s.ts#
           and o.obj# (+) = s.obj#
           and o.dataobj# (+) = s.dataobj#
         order by s.value desc, o.owner, o.object_name, o.subobject_name)
 where rownum <= 25
